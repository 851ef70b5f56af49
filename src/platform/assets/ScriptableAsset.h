#pragma once
// A configuration asset: a JSON file whose "$type" names a registered class derived from this
// one, and whose other keys are that class's field names. Fields missing from the file keep
// the class's defaults.

#include "platform/assets/Asset.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Assets {

class ScriptableAsset : public Asset {
public:
    virtual void VisitFields(Reflect::FieldVisitor& /*visitor*/) {}
};

}  // namespace Engine::Assets
