/*
 * Forwards symbol creation to a library held by raw pointer, which must outlive its use here.
 */
#include "com/utils/Assets.h"

namespace com::utils {

void Assets::use(rt::art::ArtLibrary* library) { library_ = library; }

rt::DisplayObjectPtr Assets::create(std::string_view linkageName) {
    return library_ ? library_->create(linkageName) : nullptr;
}

}  // namespace com::utils
