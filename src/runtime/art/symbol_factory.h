#pragma once
// Turns symbols of the model into display objects. Clip timelines are built
// once per symbol, on first use, and shared by every instance.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/art/art_model.h"
#include "runtime/art/class_registry.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/display_object.h"
#include "runtime/core/timeline.h"

namespace rt::art {

class SymbolFactory : public std::enable_shared_from_this<SymbolFactory> {
public:
    SymbolFactory(Library library, std::filesystem::path root, std::shared_ptr<const ClassRegistry> classes);

    const Library& library() const { return library_; }
    DisplayObjectPtr create(std::string_view linkageName);

private:
    DisplayObjectPtr build(const Symbol& symbol);
    DisplayObjectPtr buildContainer(const Symbol& symbol, const ContainerSymbol& c);
    DisplayObjectPtr buildBitmap(const Symbol& symbol, const BitmapSymbol& b);
    std::shared_ptr<const Timeline> timelineOf(const Symbol& symbol, const ContainerSymbol& c);
    std::function<DisplayObjectPtr()> childMaker(const Placement& p);

    Library library_;
    std::filesystem::path root_;
    std::shared_ptr<const ClassRegistry> classes_;
    std::map<const Symbol*, std::shared_ptr<const Timeline>> timelines_;
    std::map<std::string, BitmapDataPtr, std::less<>> bitmaps_;  // by file; null when it failed
};

}  // namespace rt::art
