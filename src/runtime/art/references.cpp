/*
 * Removes symbols with unusable references from a loaded library and records an error for each
 * reason. Symbols with missing targets go first, then those found to close a cycle, and removing
 * the latter calls for a second pass over missing targets. Errors go to result.errors, and symbols
 * are erased from result.library.symbols in place.
 */
#include <set>

#include "runtime/art/art_loader.h"
#include "runtime/art/field_reader.h"

namespace rt::art {

namespace {

// Where a placement sits; its field name is spelt only for an error.
struct Reference {
    size_t layer;
    size_t placement;
    // Refers to the string inside the library, so a Reference must not outlive its symbol.
    const std::string& target;

    std::string field() const { return itemField(itemField("layers", layer) + ".placements", placement) + ".symbol"; }
};

std::vector<Reference> referencesOf(const Symbol& s) {
    std::vector<Reference> refs;
    const ContainerSymbol* c = s.container();
    if (!c) return refs;
    for (size_t li = 0; li < c->layers.size(); ++li)
        for (size_t pi = 0; pi < c->layers[li].placements.size(); ++pi) {
            const Placement& p = c->layers[li].placements[pi];
            if (!p.symbol.empty()) refs.push_back({li, pi, p.symbol});
        }
    return refs;
}

// Removes every symbol that places a symbol the library lacks, until none does.
void dropUnresolved(LoadResult& result) {
    auto& symbols = result.library.symbols;
    // Erasing one symbol can strand another that was already passed: if A places B and B places a
    // missing C, the first round drops B and the second drops A.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = symbols.begin(); it != symbols.end();) {
            bool bad = false;
            for (const auto& ref : referencesOf(it->second)) {
                if (symbols.contains(ref.target)) continue;
                result.errors.push_back({it->second.file, it->first, ref.field(),
                                         "places '" + ref.target + "', which the library lacks or rejected"});
                bad = true;
            }
            if (bad) {
                it = symbols.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

// Depth-first search for symbols that end up placing themselves.
class CycleFinder {
public:
    explicit CycleFinder(LoadResult& result) : result_(result) {}

    bool run() {
        for (const auto& [name, symbol] : result_.library.symbols) visit(name);
        // Erased only after the search, which iterates this map and holds references into it.
        for (const auto& name : cyclic_) result_.library.symbols.erase(name);
        return !cyclic_.empty();
    }

private:
    void visit(const std::string& name) {
        if (done_.contains(name)) return;
        // With A placing B and B placing A, the walk A, B, A marks only A; B then falls to the
        // second dropUnresolved because A is gone.
        if (onPath_.contains(name)) {
            const Symbol& s = result_.library.symbols.at(name);
            if (cyclic_.insert(name).second)
                result_.errors.push_back({s.file, name, "layers", "places itself through its children"});
            return;
        }
        onPath_.insert(name);
        for (const auto& ref : referencesOf(result_.library.symbols.at(name)))
            if (result_.library.symbols.contains(ref.target)) visit(ref.target);
        onPath_.erase(name);
        done_.insert(name);
    }

    LoadResult& result_;
    std::set<std::string> onPath_, done_, cyclic_;
};

}  // namespace

void checkReferences(LoadResult& result) {
    dropUnresolved(result);
    if (CycleFinder(result).run()) dropUnresolved(result);
}

}  // namespace rt::art
