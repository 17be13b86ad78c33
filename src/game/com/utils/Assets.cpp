/*
 * Ties the art's linkage names to game classes and hands out display objects built from the
 * library. A library must be given to use before create can return anything but null.
 */
#include "com/utils/Assets.h"

#include "com/screens/BlitzFlash.h"
#include "com/screens/DoorLeaf.h"
#include "com/screens/LoopingAnim.h"
#include "com/screens/ToolSlider.h"
#include "com/utils/CustomSliderHorizontal.h"
#include "com/utils/CustomSliderVertical.h"
#include "com/utils/menuButtons.h"
#include "moregamesBtnnn.h"
#include "tranzAnim.h"

namespace com::utils {

namespace {

// Symbols whose instances are game classes, wherever they are built: by
// code, or as children of another symbol's timeline.
void bindClasses(rt::art::ArtLibrary& library) {
    library.registerClass<tranzAnim>("tranzAnim");
    library.registerClass<menuButtons>("menuButoaneee");
    library.registerClass<CustomSliderHorizontal>("Dressupbuttons");
    library.registerClass<CustomSliderHorizontal>("Makeupbuttonsss");
    library.registerClass<CustomSliderVertical>("dressesSliderss");
    library.registerClass<CustomSliderHorizontal>("sliderStick");
    screens::DoorLeaf::bindTo(library);
    screens::BlitzFlash::bindTo(library);
    screens::ToolSlider::bindTo(library);
    screens::LoopingAnim::bindTo(library);
    moregamesBtnnn::bindTo(library);
}

}  // namespace

void Assets::use(rt::art::ArtLibrary* library) {
    // Binding comes before the pointer is stored, so symbols created through it already get their
    // game classes. Null skips the binding and clears the pointer, after which create returns
    // null. The library is not owned here and must outlive its use.
    if (library) bindClasses(*library);
    library_ = library;
}

rt::DisplayObjectPtr Assets::create(std::string_view linkageName) {
    return library_ ? library_->create(linkageName) : nullptr;
}

}  // namespace com::utils
