#pragma once
// The symbols whose instances are game classes, wherever they are built: by
// code, or as children on another symbol's timeline. Start-up binds them once
// the art is loaded, before any screen is made.
namespace rt::art {
class ArtLibrary;
}

void bindGameClasses(rt::art::ArtLibrary& library);
