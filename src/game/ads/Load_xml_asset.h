#pragma once
// Fetches one XML document over HTTP. The answer comes on a later frame:
// onComplete(true, document) on success, onComplete(false, null) when the
// request fails or the reply is not well-formed XML; either failure, or an
// error raised by onComplete itself, logs "XML NOT FOUND !!! " + path.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/services/http.h"
#include "runtime/services/xml_reader.h"

namespace ads {

// Raised by loadXml when the request cannot be started at all.
class XmlLoadError : public std::runtime_error {
public:
    XmlLoadError(int id, const std::string& what) : std::runtime_error(what), errorID(id) {}
    int errorID;
};

class Load_xml_asset {
public:
    using OnComplete = std::function<void(bool ok, const rt::XmlDocumentPtr& document)>;
    static constexpr int NO_NETWORK_ERROR = 2032;

    explicit Load_xml_asset(std::shared_ptr<rt::HttpClient> http) : http_(std::move(http)) {}

    // One request per loader. Throws XmlLoadError when there is no HTTP client.
    void loadXml(const std::string& path, OnComplete onComplete = {});

private:
    void finish(bool ok, const rt::XmlDocumentPtr& document);

    std::shared_ptr<rt::HttpClient> http_;
    std::string path_;
    OnComplete onComplete_;
    rt::HttpRequest request_;
};

}  // namespace ads
