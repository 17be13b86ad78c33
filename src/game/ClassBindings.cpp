/*
 * Ties the symbol names of the art library to the C++ classes their instances are built as. The
 * first six are registered here by name, and the other classes register themselves through their
 * own bindTo.
 */
#include "ClassBindings.h"

#include "com/screens/BlitzFlash.h"
#include "com/screens/DoorLeaf.h"
#include "com/screens/LoopingAnim.h"
#include "com/screens/ToolSlider.h"
#include "com/utils/CustomSliderHorizontal.h"
#include "com/utils/CustomSliderVertical.h"
#include "com/utils/menuButtons.h"
#include "moregamesBtnnn.h"
#include "runtime/art/art_library.h"
#include "tranzAnim.h"

void bindGameClasses(rt::art::ArtLibrary& library) {
    using namespace com::utils;
    library.registerClass<tranzAnim>("tranzAnim");
    library.registerClass<menuButtons>("menuButoaneee");
    // The symbol name and the class are independent: three different symbols share
    // CustomSliderHorizontal, so a change to that class reaches them together.
    library.registerClass<CustomSliderHorizontal>("Dressupbuttons");
    library.registerClass<CustomSliderHorizontal>("Makeupbuttonsss");
    library.registerClass<CustomSliderVertical>("dressesSliderss");
    library.registerClass<CustomSliderHorizontal>("sliderStick");
    com::screens::DoorLeaf::bindTo(library);
    com::screens::BlitzFlash::bindTo(library);
    com::screens::ToolSlider::bindTo(library);
    com::screens::LoopingAnim::bindTo(library);
    moregamesBtnnn::bindTo(library);
}
