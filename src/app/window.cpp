/*
 * Runs the app in an SDL window on a single loop: wait for input or for the next frame that
 * matters, hand events to the app's input router, advance the frame loop to the clock, then upload
 * and show what was redrawn. The frameWanted_ flag steers the waiting. Input or a presented frame
 * keeps the next frame coming; a frame that showed nothing lets the loop sleep until one that can
 * change something. While monkey actions are left, the loop does not sleep past frames. It ends on
 * a quit event or when the app asks to exit.
 */
#include "app/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <vector>

#include "app/app_runtime.h"
#include "app/monkey.h"
#include "runtime/core/clock.h"
#include "runtime/core/event.h"
#include "runtime/core/log.h"
#include "runtime/time/scheduler.h"

namespace app {
namespace {

// Set by SIGUSR1: the window logs how many frames it ran and presented (checked at every wake, at
// least once a second).
volatile std::sig_atomic_t countsAsked = 0;

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Largest scale (at most 1) at which the device screen fits the usable desktop.
double fitScale(int w, int h) {
    // The margins leave room for the window's frame. A 1080 x 1920 device on a usable area of 1920
    // x 1080 gets min(1, 1.69, 0.5175), so a window of 558 x 993. Without display bounds the scale
    // stays 1.
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
}

class Window {
public:
    explicit Window(const Options& options) : options_(options) {}

    int run() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            rt::trace(std::string("ERROR: cannot open a window: ") + SDL_GetError());
            return 1;
        }
        int code = loop();
        SDL_Quit();
        return code;
    }

private:
    int loop() {
        countsAsked = 0;
        // The handler only sets a flag, as tracing is not allowed inside a signal handler; the
        // loop does it at its next wake.
        std::signal(SIGUSR1, [](int) { countsAsked = 1; });
        const int w = options_.deviceWidth, h = options_.deviceHeight;
        double scale = fitScale(w, h);
        window_.reset(SDL_CreateWindow("Lirabelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, int(w * scale)), std::max(1, int(h * scale)),
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) return fail("cannot open a window");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (!renderer_) return fail("cannot draw in the window");
        // SDL reads this hint when a texture is created, so it must be set before the screen
        // texture is made.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(renderer_.get(), w, h);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!texture_) return fail("cannot create the screen texture");

        rt::setClock(std::make_shared<rt::SystemClock>());
        app_ = std::make_unique<AppRuntime>(options_);
        app_->start();
        app_->frameLoop().restart();
        Monkey monkey(options_.seed, [this](int n) {
            for (int i = 0; i < n; ++i) app_->frameLoop().stepFrame();
        });
        int monkeyLeft = options_.monkey;

        startedMs_ = rt::clock().nowMs();
        while (!quit_ && !app_->exitRequested()) {
            if (countsAsked) {
                countsAsked = 0;
                traceCounts();
            }
            rt::FrameLoop& frames = app_->frameLoop();
            // While nothing wants the next frame, the wait is for the next one that can change anything.
            const bool wanted = frameWanted_ || monkeyLeft > 0;
            // With a frame wanted, the very next one counts; otherwise only the next active one,
            // and the idle frames between are never run.
            const int64_t due = wanted ? frames.nextFrameDueMs() : frames.nextActiveFrameDueMs();
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, waitMs(due)) != 0) {
                // The frames due until now would have changed nothing; from now on the input may.
                if (!wanted) frames.skipFramesBefore(std::min(due, rt::clock().nowMs()));
                // Any event asks for a frame, even one that handle() ignores. The queue is then
                // drained, so that one frame sees all input that has arrived.
                frameWanted_ = true;
                handle(e);
                while (SDL_PollEvent(&e)) handle(e);
            }
            const int64_t now = rt::clock().nowMs();
            // The wait ran out without input. If the active frame is still ahead, because the wait
            // is capped, go round again; if it is due, drop the idle frames before it and run it.
            if (!frameWanted_ && monkeyLeft == 0) {
                if (due > now) continue;
                frames.skipFramesBefore(due);
            }
            const int64_t ran = frames.advanceTo(now);
            // No frame was due yet: frameWanted_ stays as it is, so the next pass waits for the
            // same frame.
            if (ran == 0) continue;
            bool acted = false;
            // At most one action per pass, when the frame count lands on a multiple of 4. A drag
            // steps further frames inside act(), so the count may move on here.
            if (monkeyLeft > 0 && frames.frameCount() % 4 == 0) {
                monkey.act(*app_);
                --monkeyLeft;
                acted = true;
            }
            // present() must stand first: the other way round, an action would short-circuit it
            // and its picture would not be shown.
            frameWanted_ = present() || acted;
        }
        // Must come before the reset, since the counts are read from the app.
        traceCounts();
        app_.reset();
        return 0;
    }

    void traceCounts() const {
        rt::trace("window: " + std::to_string(app_->frameLoop().frameCount()) + " frames run, " +
                  std::to_string(presents_) + " presented in " + std::to_string(rt::clock().nowMs() - startedMs_) +
                  " ms");
    }

    // Milliseconds to wait for an event before a frame due at `dueMs`; with none due, a while
    // (the next wait is decided afresh).
    static int waitMs(int64_t dueMs) {
        // A frame already overdue gives 0, so events are only polled; one 16 ms ahead gives 16,
        // and one 5000 ms ahead gives 1000. The cap also bounds how long a request for the counts
        // goes unanswered.
        constexpr int64_t kLongestWaitMs = 1000;
        return int(std::clamp<int64_t>(dueMs == rt::kNeverMs ? kLongestWaitMs : dueMs - rt::clock().nowMs(), 0,
                                       kLongestWaitMs));
    }

    int fail(const char* what) {
        rt::trace(std::string("ERROR: ") + what + ": " + SDL_GetError());
        return 1;
    }

    // Uploads only what was redrawn since the last present (all of it when the window was exposed);
    // with nothing redrawn the window keeps its picture. True when something was presented.
    bool present(bool whole = false) {
        // Taken even for a whole upload, which covers these parts too, so that they are not
        // uploaded again at the next present.
        std::vector<rt::PixelRect> damage = app_->screen().takeDamage();
        if (damage.empty() && !whole) return false;
        const rt::BitmapData& screen = app_->screen().screen();
        if (whole) damage = {{0, 0, screen.width(), screen.height()}};
        ++presents_;
        for (const rt::PixelRect& r : damage) {
            // The right and bottom edges are exclusive: x0 = 10 and x1 = 30 make an area 20 pixels
            // wide.
            SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            // Counted in pixels, with rows width() pixels apart: at width 1080, x0 = 10 and y0 = 2
            // start at pixel 2170. The stride handed to SDL is in bytes.
            const uint32_t* first = screen.premultipliedData() + size_t(r.y0) * size_t(screen.width()) + size_t(r.x0);
            SDL_UpdateTexture(texture_.get(), &area, first, screen.stride());
        }
        // Only the upload is partial. The back buffer's content is undefined after a present, so
        // each one clears and draws the full texture; the clear also blackens the bars beside the
        // picture.
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
        return true;
    }

    // Window coordinates are in logical (device) pixels thanks to the logical size.
    rt::Point stagePoint(int x, int y) const { return app_->deviceToStage(x, y); }

    // Sends press and release together, which is why handle() drops the key-up of the keys mapped
    // here.
    void back() {
        app_->input().keyDown(rt::Keyboard::BACK);
        app_->input().keyUp(rt::Keyboard::BACK);
    }

    // Minimizing can bring both a minimize and a focus event; only a real change reaches the app.
    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        if (active) app_->input().activate();
        else app_->input().deactivate();
    }

    void handle(const SDL_Event& e) {
        rt::InputRouter& input = app_->input();
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pressed_ = true;
                input.touchDown(stagePoint(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so the app gets no touchUp without
            // its touchDown.
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                input.touchUp(stagePoint(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // A finger only moves while it touches.
            if (pressed_) input.touchMove(stagePoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: wheel(e.wheel); break;
        case SDL_MULTIGESTURE:
            // Tiny changes are dropped as jitter. A dDist of 0.05 gives a zoom factor of 1.2, and
            // -0.05 gives 0.8.
            if (std::abs(e.mgesture.dDist) > 0.0005) {
                double f = 1 + e.mgesture.dDist * 4;
                input.gestureZoom(rt::GesturePhase::Update, f, f);
            }
            if (std::abs(e.mgesture.dTheta) > 0.001)
                input.gestureRotate(rt::GesturePhase::Update, e.mgesture.dTheta * 180 / M_PI);
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press, so holding Escape goes back once.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK)
                back();
            else input.keyDown(uint32_t(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_BACKSPACE &&
                e.key.keysym.sym != SDLK_AC_BACK)
                input.keyUp(uint32_t(e.key.keysym.sym));
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: present(true); break;  // the texture may have lost its pixels
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
            case SDL_WINDOWEVENT_EXPOSED: present(true); break;
            default: break;
            }
            break;
        default: break;
        }
    }

    // Ctrl + wheel pinches, Shift + wheel rotates, at the pointer.
    void wheel(const SDL_MouseWheelEvent& w) {
        // Unlike the coordinates in mouse events, SDL_GetMouseState answers in window units, so
        // they are converted to logical ones before use.
        SDL_Keymod mod = SDL_GetModState();
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(renderer_.get(), mx, my, &lx, &ly);
        rt::InputRouter& input = app_->input();
        // During a press the pointer belongs to the drag and is left alone.
        if (!pressed_) app_->stage().setPointer(stagePoint(int(lx), int(ly)));
        if (mod & KMOD_CTRL) {
            // Two notches up give 1.21, one down about 0.91. Each wheel event is a complete
            // gesture of its own, so its begin and end carry the neutral factor 1.
            double f = std::pow(1.1, w.y);
            input.gestureZoom(rt::GesturePhase::Begin, 1, 1);
            input.gestureZoom(rt::GesturePhase::Update, f, f);
            input.gestureZoom(rt::GesturePhase::End, 1, 1);
        } else if (mod & KMOD_SHIFT) {
            // With Shift held, some systems report the wheel as horizontal, leaving y at 0. One
            // step is 15 degrees, -2 steps are -30.
            int steps = w.y != 0 ? w.y : w.x;
            input.gestureRotate(rt::GesturePhase::Begin, 0);
            input.gestureRotate(rt::GesturePhase::Update, 15.0 * steps);
            input.gestureRotate(rt::GesturePhase::End, 0);
        }
    }

    // Not a copy: the caller's options must outlive the window.
    const Options& options_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
    std::unique_ptr<AppRuntime> app_;
    bool quit_ = false;
    // The next frame must run: the game's start built the first screen, or input came since the
    // last frame, or that frame drew something (what changed may go on changing).
    bool frameWanted_ = true;
    // Counts whole redraws after an expose too, so it is not simply a share of the frames run.
    int64_t presents_ = 0;
    int64_t startedMs_ = 0;
    bool pressed_ = false;
    bool active_ = true;
};

}  // namespace

int runWindow(const Options& options) { return Window(options).run(); }

}  // namespace app
