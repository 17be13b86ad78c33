/*
 * Fetches a picture through the HTTP client, adds it as a child and passes the outcome to the
 * handlers held in handlers_. The callbacks hold the loader weakly, so a download does not keep it
 * alive and reports for a loader that is gone are dropped. They look handlers_ up at the time of
 * the report, which is how clearing it silences them.
 */
#include "runtime/services/picture_loader.h"

namespace rt {

void PictureLoader::load(const std::string& url, Handlers handlers) {
    // An earlier load's request and waiting failure go first, so they cannot report to the new
    // handlers.
    stopListening();
    handlers_ = std::move(handlers);
    std::weak_ptr<PictureLoader> weak = sharedAs<PictureLoader>();
    auto fail = [weak](const HttpError& error) {
        auto self = weak.lock();
        // A copy: the handler may stop this loader's listening, dropping its own function.
        if (auto failed = self ? self->handlers_.failed : nullptr) failed(error);
    };
    if (!http_) {
        pendingFailure_ = Scheduler::main().post([fail] { fail({0, "no HTTP client"}); });
        return;
    }
    HttpPictureHandlers h;
    h.complete = [weak](const BitmapDataPtr& picture) {
        auto self = weak.lock();
        if (!self) return;
        self->content_ = std::make_shared<Bitmap>(picture, true);
        self->addChild(self->content_);
        // The picture is already a child here, so the handler can use content() and its size.
        if (auto arrived = self->handlers_.arrived) arrived();
    };
    h.ioError = fail;
    h.securityError = fail;
    h.progress = [weak](const HttpProgress& progress) {
        auto self = weak.lock();
        if (auto onProgress = self ? self->handlers_.progress : nullptr) onProgress(progress);
    };
    request_ = http_->fetchPicture({url}, std::move(h), maxSide_);
}

void PictureLoader::stopListening() {
    request_.cancel();
    Scheduler::main().cancel(pendingFailure_);
    pendingFailure_ = 0;
    handlers_ = {};
}

int PictureLoader::contentWidth() const {
    return content_ && content_->bitmapData() ? content_->bitmapData()->width() : 0;
}

int PictureLoader::contentHeight() const {
    return content_ && content_->bitmapData() ? content_->bitmapData()->height() : 0;
}

}  // namespace rt
