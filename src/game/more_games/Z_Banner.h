#pragma once
// The panel's rotating banner: shows the configuration's banner pictures in
// turn, each for 10 s, loading each one only when it is first due; a picture
// that fails is replaced by the default banner for the rest of the run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "more_games/MoreGamesConfig.h"
#include "more_games/Z_Picture.h"
#include "runtime/core/sprite.h"
#include "runtime/time/scheduler.h"

namespace more_games {

class MoreGames;

class Z_Banner : public rt::Sprite {
public:
    static constexpr const char* EVENT_READY = "banner_ready";
    static constexpr int64_t kShowMs = 10000;
    static constexpr int64_t kOfflineRetryMs = 3000;

    Z_Banner(double width, double height);
    ~Z_Banner() override;
    std::string className() const override { return "Z_Banner"; }

    // Keeps the list and shows its first entry.
    void addXML(std::vector<PromoImage> list);
    // The touch action: the "banner" event, then the current link is opened.
    void gotoURL();

    const double $width;
    const double $height;
    MoreGames* moregames = nullptr;

    bool ready() const { return ready_; }
    bool idle() const { return idle_; }
    const std::string& currentURL() const { return currentURL_; }
    const std::string& currentApk() const { return currentApk_; }
    const rt::BitmapDataPtr& shownPicture() const { return holder_->bitmapData(); }

private:
    struct Cached {
        rt::BitmapDataPtr picture;
        std::string link;
        std::string apk;
    };
    void showNext();
    void show(size_t index);
    void load(size_t index);
    template <class Fn>
    rt::TaskId later(int64_t ms, Fn fn);

    std::shared_ptr<Z_Picture> holder_ = std::make_shared<Z_Picture>(nullptr);
    std::vector<PromoImage> list_;
    std::map<size_t, Cached> cache_;
    size_t next_ = 0;
    std::string currentURL_;
    std::string currentApk_;
    bool ready_ = false;
    bool idle_ = true;
    bool stopped_ = false;
    rt::TaskId timer_ = 0;
};

}  // namespace more_games
