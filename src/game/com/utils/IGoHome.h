#pragma once
// A screen that the menu bar's Home button can send back to the title screen.
// The screens that carry the bar and register as GAME_SCREEN implement it.
namespace com::utils {

class IGoHome {
public:
    virtual ~IGoHome() = default;
    virtual void goHome() = 0;

protected:
    IGoHome() = default;
    IGoHome(const IGoHome&) = default;
    IGoHome& operator=(const IGoHome&) = default;
};

}  // namespace com::utils
