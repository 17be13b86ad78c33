#pragma once
// A display object that downloads one picture and shows it: a PNG or JPEG of
// at most the loader's side limit, decoded off the frame loop, added as its
// one bitmap child on arrival. Taps on it reach its own listeners as on any
// sprite; the download's reports go to the handlers given to `load`.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/bitmap.h"
#include "runtime/core/sprite.h"
#include "runtime/services/http.h"

namespace rt {

class PictureLoader : public Sprite {
public:
    struct Handlers {
        std::function<void()> arrived;
        std::function<void(const HttpError& error)> failed;  // IO and security errors alike
        std::function<void(const HttpProgress& progress)> progress;
    };

    explicit PictureLoader(std::shared_ptr<HttpClient> http, int maxSide = kDefaultMaxPictureSide)
        : http_(std::move(http)), maxSide_(maxSide) {}

    // One picture per loader. Without an HTTP client the failure comes on the next frame.
    void load(const std::string& url, Handlers handlers);
    // No handler runs afterwards; a download still under way is abandoned.
    // A picture that has arrived stays.
    void stopListening();

    bool hasArrived() const { return content_ != nullptr; }
    // The arrived picture, or null.
    const std::shared_ptr<Bitmap>& content() const { return content_; }
    // The picture's own size in pixels (0 before it arrives).
    int contentWidth() const;
    int contentHeight() const;

protected:
    const char* builtinClassName() const override { return "PictureLoader"; }

private:
    std::shared_ptr<HttpClient> http_;
    int maxSide_;
    Handlers handlers_;
    HttpRequest request_;
    TaskId pendingFailure_ = 0;
    std::shared_ptr<Bitmap> content_;
};

}  // namespace rt
