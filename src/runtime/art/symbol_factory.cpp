/*
 * Builds display objects from the symbols of a library: create looks a name up and build picks the
 * kind of object from the data the symbol holds. Containers first go through timelineOf, which
 * lays their placements out frame by frame and caches the result under the symbol's address. Each
 * placement holds a closure from childMaker rather than a child, so nested symbols are built when
 * that closure runs, by way of build or create again. Decoded bitmaps are cached too, by file.
 */
#include "runtime/art/symbol_factory.h"

#include <numbers>

#include "runtime/art/motion.h"
#include "runtime/art/png_reader.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/log.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"

namespace rt::art {

namespace {

// Scales, then rotates, then translates, so x and y place the symbol's origin in parent units
// whatever the scale and angle.
Matrix placementMatrix(const PlacementState& s) {
    return Matrix::scaling(s.scaleX, s.scaleY)
        .then(Matrix::rotation(s.rotation * std::numbers::pi / 180))
        .then(Matrix::translation(s.x, s.y));
}

rt::Placement timelinePlacement(const art::Placement& p, uint32_t key, int frame,
                                std::function<DisplayObjectPtr()> create) {
    PlacementState s = stateAt(p, frame);
    ColorTransform ct = tintTransform(s.tint);
    // Set after the tint, whose transform would otherwise decide the alpha multiplier.
    ct.alphaMultiplier = s.alpha;
    return {key, std::move(create), p.name, placementMatrix(s), ct, s.visible};
}

DisplayObjectPtr buildText(const TextSymbol& t) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = t.font;
    format.size = t.size;
    format.color = t.color;
    format.bold = t.bold;
    format.align = t.align;
    field->setFormat(format);
    field->setWidth(t.width);
    field->setHeight(t.height);
    field->setMultiline(t.multiline);
    field->setWordWrap(t.wordWrap);
    field->setText(t.text);
    return field;
}

}  // namespace

SymbolFactory::SymbolFactory(Library library, std::filesystem::path root, std::shared_ptr<const ClassRegistry> classes)
    : library_(std::move(library)), root_(std::move(root)), classes_(std::move(classes)) {}

// Returns null for an unknown name, and also when a registered class factory yields nothing.
// Inline symbols skip this step and go straight to build, so they get no class name here.
DisplayObjectPtr SymbolFactory::create(std::string_view linkageName) {
    auto it = library_.symbols.find(linkageName);
    if (it == library_.symbols.end()) return nullptr;
    DisplayObjectPtr object = build(it->second);
    if (object) object->setClassName(it->first);
    return object;
}

DisplayObjectPtr SymbolFactory::build(const Symbol& symbol) {
    return std::visit(
        [&](const auto& data) -> DisplayObjectPtr {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, ContainerSymbol>) {
                return buildContainer(symbol, data);
            } else if constexpr (std::is_same_v<T, ShapeSymbol>) {
                auto shape = std::make_shared<Shape>();
                shape->graphics().replay(data.commands);
                return shape;
            } else if constexpr (std::is_same_v<T, TextSymbol>) {
                return buildText(data);
            } else {
                // Whatever is not a container, shape or text lands here, so a new kind of symbol
                // needs its own branch above.
                return buildBitmap(symbol, data);
            }
        },
        symbol.data);
}

DisplayObjectPtr SymbolFactory::buildContainer(const Symbol& symbol, const ContainerSymbol& c) {
    auto timeline = timelineOf(symbol, c);
    std::shared_ptr<Sprite> container;
    // A registered class wins over the symbol's kind. The scope must stay alive across the factory
    // call, since the timeline reaches the new object through it and not as an argument.
    if (const auto* factory = classes_->find(symbol.name)) {
        TimelineScope scope(timeline);
        container = (*factory)();
    } else if (symbol.kind == SymbolKind::Clip) {
        container = std::make_shared<MovieClip>(timeline);
    } else {
        container = std::make_shared<Sprite>();
        // A plain sprite gets the first frame's children once and keeps no timeline. This relies
        // on the symbol having at least one frame.
        for (const auto& p : timeline->frames.front().placements) {
            DisplayObjectPtr child = p.create();
            if (!child) continue;
            child->setName(p.name);
            child->setMatrix(p.matrix);
            child->setColorTransform(p.colorTransform);
            child->setVisible(p.visible);
            container->addChild(child);
        }
    }
    // Only ever switches the flag off, so a class that disabled it in its own constructor is not
    // overruled.
    if (container && !c.mouseChildren) container->setMouseChildren(false);
    return container;
}

std::function<DisplayObjectPtr()> SymbolFactory::childMaker(const art::Placement& p) {
    // Held weakly because the factory owns the timelines that own these closures; a shared pointer
    // would form a cycle and keep the factory alive for good. Once the factory is gone the
    // closures return null.
    std::weak_ptr<SymbolFactory> self = weak_from_this();
    std::optional<bool> mouseEnabled = p.mouseEnabled;
    // Touches the flag only when the placement states one, leaving the object's own setting alone
    // otherwise.
    auto finish = [mouseEnabled](DisplayObjectPtr child) {
        if (child && mouseEnabled) child->setMouseEnabled(*mouseEnabled);
        return child;
    };
    // A negative index means the placement refers to a library symbol by name.
    if (p.inlineSymbol >= 0) {
        size_t index = size_t(p.inlineSymbol);
        return [self, index, finish]() -> DisplayObjectPtr {
            auto factory = self.lock();
            if (!factory || index >= factory->library_.inlineSymbols.size()) return nullptr;
            return finish(factory->build(factory->library_.inlineSymbols[index]));
        };
    }
    return [self, name = p.symbol, finish]() -> DisplayObjectPtr {
        auto factory = self.lock();
        return factory ? finish(factory->create(name)) : nullptr;
    };
}

std::shared_ptr<const Timeline> SymbolFactory::timelineOf(const Symbol& symbol, const ContainerSymbol& c) {
    // The address is a sound key because library_ belongs to the factory and is exposed only as
    // const, so its symbols stay where they are.
    if (auto it = timelines_.find(&symbol); it != timelines_.end()) return it->second;
    auto timeline = std::make_shared<Timeline>();
    timeline->frames.resize(size_t(c.frames));
    uint32_t key = 0;
    for (const auto& layer : c.layers) {
        for (const auto& p : layer.placements) {
            // One key per placement, counted from 1 across all layers and repeated on each frame
            // the placement spans.
            ++key;
            auto create = childMaker(p);
            // Frames count from 1 in the model and from 0 in the vector: a placement from 3 to 5
            // fills entries 2, 3 and 4. The range must lie within 1 to c.frames.
            for (int f = p.from; f <= p.to; ++f)
                timeline->frames[size_t(f - 1)].placements.push_back(timelinePlacement(p, key, f, create));
        }
    }
    for (const auto& action : c.actions)
        if (action.stop) timeline->frames[size_t(action.frame - 1)].stop = true;
    for (const auto& label : c.labels) timeline->labels.push_back({label.name, label.frame});
    // Stable, so labels on the same frame keep the order they have in the symbol.
    std::stable_sort(timeline->labels.begin(), timeline->labels.end(),
                     [](const rt::FrameLabel& a, const rt::FrameLabel& b) { return a.frame < b.frame; });
    timelines_.emplace(&symbol, timeline);
    return timeline;
}

DisplayObjectPtr SymbolFactory::buildBitmap(const Symbol& symbol, const BitmapSymbol& b) {
    auto it = bitmaps_.find(b.file);
    if (it == bitmaps_.end()) {
        std::string error;
        BitmapDataPtr data = readPng((root_ / b.file).string(), error);
        if (!data)
            trace("ERROR: " +
                  ArtError{symbol.file, symbol.name, "file", "cannot decode '" + b.file + "': " + error}.text());
        // A failed decode is stored as null as well, so a broken file is read and reported once,
        // however many instances ask for it.
        it = bitmaps_.emplace(b.file, std::move(data)).first;
    }
    return std::make_shared<Bitmap>(it->second, b.smoothing);
}

}  // namespace rt::art
