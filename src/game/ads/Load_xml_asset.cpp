/*
 * Turns one HTTP request into a single yes-or-no callback with a parsed document. Replies and
 * transport errors both end in finish, which logs failures and calls onComplete.
 */
#include "ads/Load_xml_asset.h"

#include "runtime/core/log.h"

namespace ads {

void Load_xml_asset::loadXml(const std::string& path, OnComplete onComplete) {
    if (!http_) throw XmlLoadError(NO_NETWORK_ERROR, "no HTTP client");
    path_ = path;
    onComplete_ = std::move(onComplete);
    rt::HttpHandlers handlers;
    // The handlers hold a bare this, so the loader must still exist when one of them runs; that is
    // why adManager keeps its loaders in members.
    handlers.complete = [this](const rt::HttpReply& reply) {
        rt::XmlParseResult parsed = rt::XmlDocument::parse(
            std::string_view(reinterpret_cast<const char*>(reply.body.data()), reply.body.size()));
        if (!parsed.ok()) rt::trace("XML parse error in " + path_ + ": " + parsed.error);
        finish(parsed.ok(), parsed.document);
    };
    auto failed = [this](const rt::HttpError& error) {
        // The status only: the transport's own words carry timings, which differ run to run.
        if (error.status)
            rt::trace("XML request for " + path_ + " answered with status " + std::to_string(error.status));
        finish(false, nullptr);
    };
    handlers.ioError = failed;
    handlers.securityError = failed;
    request_ = http_->fetch({path}, std::move(handlers));
}

void Load_xml_asset::finish(bool ok, const rt::XmlDocumentPtr& document) {
    if (!ok) {
        rt::trace("XML NOT FOUND !!! " + path_);
        if (onComplete_) onComplete_(false, nullptr);
        return;
    }
    // An exception from the success callback is logged and stops here, so it does not travel into
    // the HTTP client. The failure callback above runs outside this try.
    try {
        if (onComplete_) onComplete_(true, document);
    } catch (const std::exception& error) {
        rt::trace("XML NOT FOUND !!! " + path_);
        rt::trace(std::string("XML handler error: ") + error.what());
    }
}

}  // namespace ads
