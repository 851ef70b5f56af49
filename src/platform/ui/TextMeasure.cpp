#include "platform/ui/TextMeasure.h"

#include "platform/ui/FixedAdvanceMeasurer.h"

namespace Engine::UI {

namespace {
struct Registry {
    std::shared_ptr<ITextMeasurer> installed;
    FixedAdvanceMeasurer fallback;
    int generation = 0;
};
Registry& MeasurerRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

ITextMeasurer& TextMeasure::Current() {
    Registry& r = MeasurerRegistry();
    return r.installed ? *r.installed : static_cast<ITextMeasurer&>(r.fallback);
}

void TextMeasure::Set(std::shared_ptr<ITextMeasurer> measurer) {
    Registry& r = MeasurerRegistry();
    r.installed = std::move(measurer);
    ++r.generation;
}

int TextMeasure::Generation() {
    return MeasurerRegistry().generation;
}

}  // namespace Engine::UI
