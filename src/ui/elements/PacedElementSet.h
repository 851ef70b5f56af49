#pragma once
// PacedElementSet: an element list that makes at most `clonesPerFrame` new clones in one frame.
// A binding fills the clones that exist at once, makes up to `clonesPerFrame` more, and keeps the
// values left over; each later frame makes and fills the next `clonesPerFrame` of them, in order,
// until every value has its clone. The clones then stay, as in any element list, so rebinding and
// scrolling a long list make nothing new: only the first binding of a long list is spread over a
// few frames, and the rows in view come first. A new binding or Clear drops what was left over.
//
// Only the binding with the elements' own SetUp(value) is paced; a binding with a function of the
// caller's, or with a click handler, makes every clone at once (the function does not outlive the
// call; the handler must reach every clone). Main thread only.

#include <cstddef>
#include <memory>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/elements/ElementSet.h"

namespace Brevanto::Utils::UI {

class PacedElementSet : public ElementSet {
public:
    PacedElementSet();
    ~PacedElementSet() override;

    int ClonesPerFrame() const { return clonesPerFrame_; }
    // 0 or less makes every clone at once.
    void SetClonesPerFrame(int count) { clonesPerFrame_ = count; }
    // Values of the last binding that have no clone yet.
    int PendingCount() const;

    // Hides every clone and drops the values left over.
    void Clear() override;
    void Update() override;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<PacedElementSet>& type);

protected:
    void Bind(Binding& binding) override;

private:
    class Pending;
    // Makes and fills up to `count` clones of the values left over.
    void MakePending(int count);

    int clonesPerFrame_ = 8;
    std::unique_ptr<Pending> pending_;
};

}  // namespace Brevanto::Utils::UI
