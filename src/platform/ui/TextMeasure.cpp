#include "platform/ui/TextMeasure.h"

#include "platform/ui/FixedAdvanceMeasurer.h"

namespace Engine::UI {

namespace {
struct Registry {
    std::shared_ptr<ITextMeasurer> installed;
    FixedAdvanceMeasurer fallback;
    int generation = 0;
};
Registry& R() {
    static Registry registry;
    return registry;
}
}  // namespace

ITextMeasurer& TextMeasure::Current() {
    Registry& r = R();
    return r.installed ? *r.installed : static_cast<ITextMeasurer&>(r.fallback);
}

void TextMeasure::Set(std::shared_ptr<ITextMeasurer> measurer) {
    Registry& r = R();
    r.installed = std::move(measurer);
    ++r.generation;
}

int TextMeasure::Generation() {
    return R().generation;
}

}  // namespace Engine::UI
