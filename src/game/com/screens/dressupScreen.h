#pragma once
// The dress-up and makeup screen. One class serves both village doors: the
// game state at arrival picks the mode (dress-up: the whole bride small and
// the wardrobe bar; makeup: her face large and the makeup bar). A category
// tap fills the item list from the art; a tap on an item puts it on the bride
// and records it, the clear button takes the category off, and a pattern of a
// painted category hands out the brush. Back saves her snapshot and record
// and returns to the village; Home goes to the title screen without saving.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/data/BrideRecord.h"
#include "com/screens/MakeupBrush.h"
#include "com/utils/IGoHome.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::screens {

class dressupScreen : public rt::MovieClip, public utils::IGoHome {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SYMBOL = "dressupScreen";
    static constexpr const char* DRESSUP_STATE = "dressupScreen";
    static constexpr const char* MAKEUP_STATE = "makeupScreen";
    static constexpr const char* ENTER_INTRO = "enter_intro";
    static constexpr double kTapTolerance = 10;
    static constexpr double kZoomSeconds = 1;
    static constexpr double kListSlideSeconds = 1;
    static constexpr double kZoomLift = 350;
    static constexpr double kZoomFactor = 1.2;
    static constexpr int totalSoundsElemSelect = 23;

    struct Mode {
        const char* state;
        int backgroundFrame;
        const char* barName;
        const char* hiddenBarName;
        double brideX, brideY, brideScale;
        const char* screenView;
        const char* trackCategory;
    };
    static const Mode DRESSUP_MODE;
    static const Mode MAKEUP_MODE;

    // `_onComplete` removes this screen, `_gotoVillage` adds the village.
    dressupScreen(Callback _onComplete, Callback _gotoVillage);
    // The screen over its art, its strips and menu bar bound to their classes
    // (start-up may have bound them already; those bindings are kept).
    static std::shared_ptr<dressupScreen> create(Callback _onComplete, Callback _gotoVillage);
    ~dressupScreen() override;
    std::string className() const override { return "dressupScreen"; }

    // Back: closes the curtain, then stores the bride and goes to the village.
    void backClicked(rt::Event* event = nullptr);
    // Home: straight to the title screen, nothing stored.
    void goHome() override;

    // True when the name is one of the painted categories.
    static bool checkIfCategoryColoring(const std::string& name);

    const Mode& mode() const { return *mode_; }
    const MakeupBrush& brush() const { return brush_; }
    const std::shared_ptr<rt::MovieClip>& bride() const { return pers1; }

    // Screen state, as the category and item code keeps it for one visit.
    std::string persName;         // the bride letter of the current category, or ""
    std::string categoryDraw;     // button name of the current list
    std::string currentCategory;  // record category of the current list
    std::string myCategory;       // name of the last tapped button
    rt::DisplayObjectPtr myClearBtn;
    int bifeNumber = 0;                           // check marks still hidden
    double myX = 0;                               // finger x at the last finger down on a category button
    double myY = 0;                               // finger y at the last finger down on a list entry
    int elemSelectRepeat = 2;                     // item choices speak while it is even
    std::weak_ptr<rt::DisplayObject> lastTarget;  // the pattern picked last

private:
    void onAddedToStage(rt::Event& event);
    void setupScreen();
    void setupPers();
    void addButtonEvents();
    void categoryElemDown(rt::MouseEvent& event);
    void categoryElemClicked(rt::MouseEvent& event);
    void createSlider(const std::string& buttonName);
    std::string createPersName(const std::string& buttonName) const;
    void zoomInPers();
    void zoomOutPers();

    void elemDown(rt::MouseEvent& event);
    void elemClicked(rt::MouseEvent& event);
    void elemDraw(rt::MouseEvent& event);
    bool tapCounts(const rt::MouseEvent& event) const;
    void chooseItem(rt::DisplayObject& entry);
    void clearCategory();
    bool showCheckMark();
    void speak();
    void burstAt(const rt::DisplayObject& part);
    void makeCategoryInvisible(const std::string& category);
    void checkDependencies(const std::string& category);
    void checkAward(int hiddenMarks);
    void recordPaint(const data::PaintRecord& paint);

    void onBackTap(rt::MouseEvent& event);
    void transClosed(rt::Event& event);
    void transClosed2();
    void destroyDressup();

    data::BrideRecord& record() const;
    std::vector<std::shared_ptr<rt::MovieClip>> categoryButtons() const;
    rt::DisplayObjectPtr backButton() const;
    void clearListEntries();

    Callback onComplete;
    Callback gotoVillage;
    const Mode* mode_ = &DRESSUP_MODE;
    std::shared_ptr<rt::MovieClip> pers1;
    std::shared_ptr<rt::MovieClip> activeBar;
    std::shared_ptr<rt::MovieClip> mySlider;
    MakeupBrush brush_;
    bool leaving_ = false;
    bool tornDown_ = false;
};

}  // namespace com::screens
