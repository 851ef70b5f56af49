#pragma once
// ProcessWindow: a spinner in front of work the user waits for. Shown with the work's promise,
// it hides itself when the promise resolves; when it rejects it turns to its failed face (error
// panel and close button) and stays until the user closes it. While the work runs the close
// button is hidden and the back key does not close it either. A missing promise counts as
// failed work.

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "promise/IPromise.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::Utils::UI {

class ProcessWindow : public Windows::WindowWithArgs<Promises::IPromisePtr<>> {
public:
    using Base = Windows::WindowWithArgs<Promises::IPromisePtr<>>;
    void Init(Windows::WindowsManager* manager) override;
    using Base::OnStartShowing;
    void OnStartShowing(const Promises::IPromisePtr<>& promise) override;
    void OnHidden() override;
    void Update() override;

    // Whether the window shows its failed face.
    bool Failed() const { return failed_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    void ShowFailed();
    static void SetActive(Engine::GameObject* object, bool active);

    // The template's close button, taken off the window while the work runs.
    Engine::WeakHandle<Engine::UI::Button> closeButton_;
    Engine::WeakHandle<Engine::GameObject> errorPanel_;
    Engine::WeakHandle<Engine::UI::RectTransform> progressIcon_;
    Engine::WeakHandle<Engine::GameObject> processPanel_;
    bool failed_ = false;
    std::uint64_t showing_ = 0;
};

}  // namespace Brevanto::Utils::UI
