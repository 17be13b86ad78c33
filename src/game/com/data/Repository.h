#pragma once
// The game's one global state hub: public static fields, no operations. Every
// field starts from its first value on each run; nothing is stored from here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/data/BrideRecord.h"
#include "com/data/House.h"
#include "com/data/SpecialWidth.h"
#include "com/data/StepRow.h"

namespace rt {
class DisplayObject;
class Stage;
}  // namespace rt

namespace com::data {

class Repository {
public:
    Repository() = delete;

    // Screen flow.
    static inline std::string GAME_STATE = "spa";  // the title screen replaces it before anyone reads it
    static inline std::optional<std::string> GAME_STATE_TEMP;
    static inline std::optional<std::string> quenMoregamesScreen;
    // Weak: the screen carrying the menu bar may already be gone when this is read.
    static inline std::weak_ptr<rt::DisplayObject> GAME_SCREEN;
    static inline bool BACK_KEY_READY = true;
    static inline std::weak_ptr<rt::Stage> STAGE_REF;
    static inline std::optional<double> ration;
    // Compiled default of the application id; start-up replaces it from the settings.
    static inline std::string gameId = "com.lirabelle.brides";

    // Bride selection and records.
    static inline int persSelected = 2;
    static inline int tempPersSelected = 2;
    static inline BrideRecord PERS1;
    static inline BrideRecord PERS2;
    static inline BrideRecord PERS3;
    static inline std::vector<std::string> TOTAL_ELEMENTS_ARRAY;

    // Volumes.
    static inline double FX_VOLUME = 1;
    static inline double MUSIC_VOLUME = 0.5;

    // Flags and values of the current run.
    static inline bool firstSetup = true;
    static inline bool showTutorial = true;
    static inline bool tutorialAvailable = true;
    static inline bool chooseYourCharacterTextAvailable = true;
    static inline bool sliderVerticalVisible = false;
    static inline double oldX = 0;

    // Prize hand-off to the prize popup.
    static inline std::optional<std::string> symbolName;
    static inline std::optional<std::string> myElement;
    static inline uint32_t myNumber = 0;
    static inline bool popupOpen = false;

    // Content tables.
    static inline const std::vector<std::string> PERS_ARRAY1 = {"eyesA", "lipsA", "eyelashesA"};
    static inline const std::vector<std::string> PERS_ARRAY2 = {"eyesB", "lipsB", "eyelashesB"};
    static inline const std::vector<std::string> PERS_ARRAY3 = {"eyesC", "lipsC", "eyelashesC"};
    static inline const std::vector<std::string> COMMON_ELEMENTS = {
        "earrings", "hair",    "necklace", "bouquet", "bag",   "eyeshadow", "eyebrows",
        "blush",    "overtop", "dress",    "gloves",  "shoes", "veil",      "hairAccessory"};
    static inline const std::vector<std::string> COLORING_ELEMENTS = {
        "lipsA", "lipsB", "lipsC", "eyeshadow", "blush", "eyelashesA", "eyelashesB", "eyelashesC"};
    // Categories whose item list has no clear button.
    static inline const std::vector<std::string> specialElementsArray = {"hair", "dress", "eyebrows", "eyes"};
    static inline const int elementsWidth = 100;
    static inline const int distanceBetweenObject = 20;
    static inline const std::vector<SpecialWidth> specialWidthArray = {
        {"lips", 90, 45},    {"earrings", 100, 40}, {"eyelashes", 100, 35}, {"eyeshadow", 100, 35},
        {"eyes", 100, 40},   {"eyebrows", 100, 30}, {"blush", 100, 30},     {"overtop", 90, 30},
        {"bouquet", 80, 30}, {"bag", 80, 30},       {"gloves", 60, 30},     {"hairAccessory", 100, 25},
        {"shoes", 80, 30}};
    // Start-up opens every house again whatever this holds.
    static inline std::vector<House> HOUSES = {
        {"cleanup", true}, {"spa", true}, {"tiaraMaker", true}, {"makeup", true}, {"dressup", true}};
    static inline const int freeElements = 5;
    static inline const int totalFreeElements = 0;

    // Treatment steps: nume, flip, animBtn, animDown, dragRotation, animDraged, specialAnimation, animationType.
    static inline const std::vector<StepRow> spaSteps = {{"mascaMov", false, false, false, 0, false, "none", 1},
                                                         {"mascaAlbastra", false, false, false, 0, false, "none", 1},
                                                         {"mascaFlori", false, false, false, 0, false, "none", 1},
                                                         {"mascaUlei", false, false, false, 0, false, "none", 1},
                                                         {"mascaSparkles", false, false, false, 0, false, "none", 2},
                                                         {"dus1", false, false, false, 0, true, "none", 4},
                                                         {"dus2", false, false, false, 0, true, "none", 4},
                                                         {"dus3", false, false, false, 0, true, "none", 4},
                                                         {"prosop", false, false, false, 0, false, "none", 3},
                                                         {"masaj", false, false, false, 0, true, "none", 4}};
    static inline const std::vector<StepRow> cleanupSteps = {
        {"mascaAlbastra", false, false, false, 0, false, "none", 1},
        {"mascaFlori", false, false, false, 0, false, "none", 1},
        {"cos", false, false, false, 0, false, "removeObject", 5},
        {"shadowCos", false, false, false, 120, false, "removeObject", 5},
        {"stea1", false, false, false, 0, false, "none", 6},
        {"penseta", false, false, false, 0, false, "removeObject", 3},
        {"mascaSprancene", false, false, false, 0, false, "none", 2},
        {"mascaSparkles", false, false, false, 0, false, "none", 2},
        {"dus1", false, false, false, 0, true, "none", 4},
        {"dus2", false, false, false, 0, true, "none", 4}};
};

}  // namespace com::data
