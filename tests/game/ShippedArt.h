#pragma once
// The shipped art library, loaded once for the whole test or benchmark program.
#include "runtime/art/art_library.h"

inline rt::art::ArtLibrary& shippedArt() {
    static rt::art::ArtLibrary library = rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR);
    return library;
}
