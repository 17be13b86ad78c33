#pragma once
// The house interstitial: the maker's own full-screen pictures from the
// house-interstitial document, one per request in a random order, shown over
// the whole screen with a close button in the top-right corner, closing by
// itself after the expire time. The next picture loads ahead of its request.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdGeometry.h"
#include "ads/HouseAdList.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/stage.h"
#include "runtime/services/http.h"
#include "runtime/services/picture_loader.h"
#include "runtime/time/scheduler.h"

namespace ads {

class adManager;

class customAdInterstitial : public rt::MovieClip {
public:
    using Callback = std::function<void()>;

    customAdInterstitial(const std::shared_ptr<rt::Stage>& stage, std::shared_ptr<rt::HttpClient> http);
    ~customAdInterstitial() override;

    bool allowTrace = true;

    void init(rt::XmlDocumentPtr document, Callback onComplete, Callback loadingComplete);
    // Shows the loaded picture in `holder` (or a new interstitialHolder); with
    // nothing to show it completes at once and moves on to the next entry.
    void showInterstitial(std::shared_ptr<rt::MovieClip> holder, adManager* manager);
    // Closes the picture on show; the first of the close tap and the expiry closes it.
    void hideInterstitial();

    std::string className() const override { return "customAdInterstitial"; }
    // The holder while a picture is on show, else null.
    const std::shared_ptr<rt::MovieClip>& container() const { return container_; }
    const std::shared_ptr<rt::PictureLoader>& currentLoader() const { return loader_; }
    const HouseAdList* images() const { return list_.get(); }
    // Seconds a shown picture stays; none when the document gives no positive time.
    double expireSeconds() const { return expireSeconds_; }

private:
    void log(const std::string& line) const;
    bool buildList(bool logEntries);
    void loadHead();
    void moveOn();

    std::weak_ptr<rt::Stage> stage_;
    std::shared_ptr<rt::HttpClient> http_;
    AdGeometry geometry_;
    Callback onComplete_, loadingComplete_;
    std::shared_ptr<HouseAdList> list_;
    double expireSeconds_ = 0;
    std::shared_ptr<rt::PictureLoader> loader_;
    std::shared_ptr<rt::MovieClip> container_;
    rt::ListenerId closeListener_ = 0;
    rt::TaskId expiry_ = 0;
};

}  // namespace ads
