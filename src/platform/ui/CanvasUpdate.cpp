#include "platform/ui/CanvasUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

bool CanvasElement::Contains(Vector2 p) const {
    if (clipped && !(p.x >= clipRect.XMin() && p.x <= clipRect.XMax() && p.y >= clipRect.YMin() &&
                     p.y <= clipRect.YMax()))
        return false;
    // Unrotated rectangles (nearly all of them) are their own bounding box.
    if (axisAligned)
        return p.x >= corners[0].x && p.x <= corners[2].x && p.y >= corners[0].y && p.y <= corners[2].y;
    return ContainsRotated(p);
}

bool CanvasElement::ContainsRotated(Vector2 p) const {
    // Most graphics are far from the point: their bounding box says so at once.
    const float x0 = std::min(std::min(corners[0].x, corners[1].x), std::min(corners[2].x, corners[3].x));
    const float x1 = std::max(std::max(corners[0].x, corners[1].x), std::max(corners[2].x, corners[3].x));
    if (p.x < x0 || p.x > x1) return false;
    const float y0 = std::min(std::min(corners[0].y, corners[1].y), std::min(corners[2].y, corners[3].y));
    const float y1 = std::max(std::max(corners[0].y, corners[1].y), std::max(corners[2].y, corners[3].y));
    if (p.y < y0 || p.y > y1) return false;
    // The corners form a parallelogram; the point is inside when it is on the same side of all
    // four edges (either winding, for mirrored rectangles).
    float sign = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0.0f) continue;
        if (sign == 0.0f)
            sign = cross;
        else if ((cross > 0.0f) != (sign > 0.0f))
            return false;
    }
    // A flat rectangle covers nothing.
    const Vector3 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    return std::fabs(e1.x * e2.y - e1.y * e2.x) > 0.0f;
}

namespace {

struct Node {
    GameObject* object = nullptr;
    UI::RectTransform* rect = nullptr;
    int parent = -1;
    int uiBegin = 0, uiEnd = 0;      // enabled interface components
    int elemBegin = 0, elemEnd = 0;  // their layout elements
    int calcBegin = 0, calcEnd = 0;  // the elements that calculate their layout input
    int childBegin = 0, childCount = 0;
    bool ignoreLayout = false;
    bool hasController = false;
    bool takesPart = false;  // has a controller or an element that calculates
};

// An affine transform: three columns of the linear part and the translation. The pass
// composes one per object, which is much cheaper than full 4x4 products.
struct Affine {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{0, 0, 0};

    bool operator==(const Affine& o) const { return c0 == o.c0 && c1 == o.c1 && c2 == o.c2 && t == o.t; }

    static Affine From(const Matrix4x4& m) {
        return {Vector3(m[0]), Vector3(m[1]), Vector3(m[2]), Vector3(m[3])};
    }
    Matrix4x4 ToMatrix() const {
        return Matrix4x4(Vector4(c0, 0), Vector4(c1, 0), Vector4(c2, 0), Vector4(t, 1));
    }
    Vector3 Linear(const Vector3& v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    // A point of the z = 0 plane.
    Vector3 Point(float x, float y) const { return t + c0 * x + c1 * y; }
    // This transform followed by a child's local pose.
    Affine Then(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
        Affine r;
        r.t = position.z == 0.0f ? t + c0 * position.x + c1 * position.y : t + Linear(position);
        const bool unrotated =
            rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
        if (unrotated && scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f) {
            // Most interface objects: only moved.
            r.c0 = c0;
            r.c1 = c1;
            r.c2 = c2;
        } else if (unrotated) {
            r.c0 = c0 * scale.x;
            r.c1 = c1 * scale.y;
            r.c2 = c2 * scale.z;
        } else {
            const glm::mat3 m = glm::mat3_cast(rotation);
            r.c0 = Linear(m[0] * scale.x);
            r.c1 = Linear(m[1] * scale.y);
            r.c2 = Linear(m[2] * scale.z);
        }
        return r;
    }
};

struct NodeState {
    Affine world;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    UI::Rect clip;
    Canvas* canvas = nullptr;
    int order = 0;
};

// An object below the canvas with a plain transform: its pose changes tell nobody, so the
// pass compares it with what it last saw.
struct PlainPose {
    const Transform* transform = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    bool Moved() const {
        return transform->LocalPosition() != position || transform->LocalRotation() != rotation ||
               transform->LocalScale() != scale;
    }
};

struct Pass {
    std::vector<Node> nodes;
    std::vector<PlainPose> plain;
    std::vector<UIBehaviour*> ui;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutElement*> calculating;
    std::vector<LayoutChild> children;
    std::vector<NodeState> states;
    std::vector<UIBehaviour*> scratch;
    std::vector<int> layoutNodes;  // nodes that take part in the layout, in pre-order
    std::vector<int> fill;
    bool anyController = false;

    void Clear() {
        // Capacity stays: the next pass is about as large.
        nodes.clear();
        plain.clear();
        ui.clear();
        elements.clear();
        calculating.clear();
        children.clear();
        layoutNodes.clear();
        states.clear();
        anyController = false;
    }

    void Flatten(GameObject* object, int parent, bool isRoot) {
        const int index = static_cast<int>(nodes.size());
        Node node;
        node.object = object;
        node.rect = RectTransformOf(object);
        node.parent = parent;
        node.uiBegin = static_cast<int>(ui.size());
        node.elemBegin = static_cast<int>(elements.size());
        node.calcBegin = static_cast<int>(calculating.size());
        // Interface components: from the rectangle's cache, else (plain transforms) by casting.
        const std::vector<UIBehaviour*>* found = &scratch;
        if (node.rect != nullptr) {
            found = &node.rect->UIComponents();
        } else {
            const Transform* t = object->Transform();
            plain.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
            scratch.clear();
            const auto& components = object->Components();
            for (size_t i = 1; i < components.size(); ++i)
                if (auto* b = dynamic_cast<UIBehaviour*>(components[i])) scratch.push_back(b);
        }
        for (UIBehaviour* behaviour : *found) {
            const UIBehaviour::Roles& roles = behaviour->GetRoles();
            if (!behaviour->Enabled()) {
                // A disabled canvas hides everything below it.
                if (!isRoot && roles.canvas != nullptr) {
                    ui.resize(static_cast<size_t>(node.uiBegin));
                    elements.resize(static_cast<size_t>(node.elemBegin));
                    calculating.resize(static_cast<size_t>(node.calcBegin));
                    return;
                }
                continue;
            }
            ui.push_back(behaviour);
            if (ILayoutElement* e = roles.element) {
                elements.push_back(e);
                if (roles.computesLayoutInput) calculating.push_back(e);
                if (roles.mayIgnoreLayout && e->IgnoreLayout()) node.ignoreLayout = true;
            }
            if (roles.controller != nullptr) node.hasController = true;
        }
        node.uiEnd = static_cast<int>(ui.size());
        node.elemEnd = static_cast<int>(elements.size());
        node.calcEnd = static_cast<int>(calculating.size());
        anyController = anyController || node.hasController;
        node.takesPart = node.hasController || node.calcEnd != node.calcBegin;
        if (node.takesPart) layoutNodes.push_back(index);
        nodes.push_back(node);
        for (GameObject* child : object->Children())
            if (child->ActiveSelf() && !child->IsDestroyed()) Flatten(child, index, false);
    }

    LayoutChild ChildOf(const Node& n) const {
        LayoutChild c;
        c.rect = n.rect;
        c.elements = elements.data() + n.elemBegin;
        c.elementCount = n.elemEnd - n.elemBegin;
        c.ignoreLayout = n.ignoreLayout;
        return c;
    }

    // The children of the nodes that take part in the layout, one contiguous run per node.
    void BuildChildLists() {
        for (int i : layoutNodes) nodes[static_cast<size_t>(i)].childCount = 0;
        for (size_t i = 1; i < nodes.size(); ++i) {
            Node& parent = nodes[static_cast<size_t>(nodes[i].parent)];
            if (parent.takesPart && nodes[i].rect != nullptr) ++parent.childCount;
        }
        int cursor = 0;
        for (int i : layoutNodes) {
            Node& n = nodes[static_cast<size_t>(i)];
            n.childBegin = cursor;
            cursor += n.childCount;
        }
        children.resize(static_cast<size_t>(cursor));  // every entry is written below
        fill.assign(nodes.size(), 0);
        for (size_t i = 1; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            const auto p = static_cast<size_t>(n.parent);
            if (n.rect == nullptr || !nodes[p].takesPart) continue;
            children[static_cast<size_t>(nodes[p].childBegin + fill[p]++)] = ChildOf(n);
        }
    }

    LayoutContext ContextOf(const Node& n) const {
        return LayoutContext{ChildOf(n), std::span<const LayoutChild>(children.data() + n.childBegin,
                                                                      static_cast<size_t>(n.childCount))};
    }

    void Layout() {
        if (!anyController) return;
        BuildChildLists();
        for (int axis = 0; axis < 2; ++axis) {
            // Children first: reverse pre-order.
            for (size_t k = layoutNodes.size(); k-- > 0;) {
                const Node& n = nodes[static_cast<size_t>(layoutNodes[k])];
                if (n.calcBegin == n.calcEnd) continue;
                const LayoutContext context = ContextOf(n);
                for (int e = n.calcBegin; e < n.calcEnd; ++e) {
                    if (axis == 0)
                        calculating[static_cast<size_t>(e)]->CalculateLayoutInputHorizontal(context);
                    else
                        calculating[static_cast<size_t>(e)]->CalculateLayoutInputVertical(context);
                }
            }
            for (int index : layoutNodes) {
                const Node& n = nodes[static_cast<size_t>(index)];
                if (!n.hasController) continue;
                const LayoutContext context = ContextOf(n);
                for (int pass = 0; pass < 2; ++pass) {
                    for (int u = n.uiBegin; u < n.uiEnd; ++u) {
                        ILayoutController* c = ui[static_cast<size_t>(u)]->GetRoles().controller;
                        if (c == nullptr || c->IsSelfController() != (pass == 0)) continue;
                        if (axis == 0)
                            c->SetLayoutHorizontal(context);
                        else
                            c->SetLayoutVertical(context);
                    }
                }
            }
        }
    }

    void Collect(Canvas* root, const Affine& rootWorld, std::vector<CanvasElement>& out) {
        states.resize(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            // Written in place: the state is the parent's, moved by this object's pose.
            NodeState& s = states[i];
            if (i == 0) {
                s.world = rootWorld;
                s.alpha = 1.0f;
                s.blocks = true;
                s.clipped = false;
                s.clip = {};
                s.canvas = root;
                s.order = root->SortingOrder();
            } else {
                const NodeState& p = states[static_cast<size_t>(n.parent)];
                const Transform* t = n.object->Transform();
                s.world = p.world.Then(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
                s.alpha = p.alpha;
                s.blocks = p.blocks;
                s.clipped = p.clipped;
                s.clip = p.clip;
                s.canvas = p.canvas;
                s.order = p.order;
            }
            Graphic* graphic = nullptr;
            for (int u = n.uiBegin; u < n.uiEnd; ++u) {
                const UIBehaviour::Roles& roles = ui[static_cast<size_t>(u)]->GetRoles();
                if (CanvasGroup* g = roles.group) {
                    if (g->IgnoreParentGroups()) {
                        s.alpha = g->Alpha();
                        s.blocks = g->BlocksRaycasts();
                    } else {
                        s.alpha *= g->Alpha();
                        s.blocks = s.blocks && g->BlocksRaycasts();
                    }
                } else if (Canvas* c = roles.canvas) {
                    if (i != 0 && c->OverrideSorting()) {
                        s.canvas = c;
                        s.order = c->SortingOrder();
                    }
                } else if (roles.mask != nullptr && n.rect != nullptr) {
                    const UI::Rect local = n.rect->Rect();
                    const Vector3 c0 = s.world.Point(local.XMin(), local.YMin());
                    const Vector3 c1 = s.world.Point(local.XMin(), local.YMax());
                    const Vector3 c2 = s.world.Point(local.XMax(), local.YMax());
                    const Vector3 c3 = s.world.Point(local.XMax(), local.YMin());
                    const UI::Rect box = UI::Rect::MinMax(
                        std::min({c0.x, c1.x, c2.x, c3.x}), std::min({c0.y, c1.y, c2.y, c3.y}),
                        std::max({c0.x, c1.x, c2.x, c3.x}), std::max({c0.y, c1.y, c2.y, c3.y}));
                    s.clip = s.clipped ? s.clip.Intersect(box) : box;
                    s.clipped = true;
                } else if (Graphic* gr = roles.graphic) {
                    if (graphic == nullptr) graphic = gr;
                }
            }

            if (graphic == nullptr || n.rect == nullptr) continue;
            const UI::Rect local = n.rect->Rect();
            const Vector3 origin = s.world.Point(local.XMin(), local.YMin());
            const Vector3 across = s.world.c0 * local.width;
            const Vector3 up = s.world.c1 * local.height;
            // Built in one go: the list is long and rebuilt every pass.
            out.push_back(CanvasElement{
                graphic, n.rect, s.canvas, s.world.ToMatrix(),
                std::array<Vector3, 4>{origin, origin + up, origin + up + across, origin + across}, s.alpha,
                graphic->RaycastTarget() && s.blocks, s.clipped, s.clip, s.order, 0,
                s.world.c0.y == 0.0f && s.world.c1.x == 0.0f && across.x > 0.0f && up.y > 0.0f});
        }
    }
};

// What the pass keeps of one root canvas between frames.
struct CanvasCache {
    WeakHandle<Canvas> canvas;
    Pass pass;
    std::vector<CanvasElement> elements;
    Affine world;
    bool built = false;
    bool seen = false;  // among the root canvases of this pass
    // The only root canvas collects straight into the draw list, which saves a copy of it.
    bool inDrawList = false;
};

struct Mark {
    const GameObject* top = nullptr;
    CanvasUpdate::Change change = CanvasUpdate::Change::None;
};

// Beyond this many marked trees before a pass, marking everything is cheaper than looking.
constexpr size_t MAX_MARKS = 32;

struct RootEntry {
    Canvas* canvas = nullptr;
    int order = 0;
    std::vector<int> key;
};

struct Registry {
    std::vector<WeakHandle<Canvas>> canvases;
    std::vector<CanvasElement> drawList;
    std::vector<std::unique_ptr<CanvasCache>> caches;
    std::vector<Mark> marks;
    CanvasUpdate::Change all = CanvasUpdate::Change::Structure;
    // Marks are off while a pass lays out and collects: what it sets is its own result.
    int quiet = 0;
    uint64_t epoch = 0;
    int textGeneration = -1;
    // The root canvases (and their caches) the draw list was last put together from.
    std::vector<const CanvasCache*> listedFrom;
    std::vector<const CanvasCache*> order;
    std::vector<RootEntry> entries;
    std::vector<Canvas*> roots;
};

struct Quiet {
    explicit Quiet(Registry& registry) : r(registry) { ++r.quiet; }
    ~Quiet() { --r.quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    Registry& r;
};

CanvasUpdate::Change Max(CanvasUpdate::Change a, CanvasUpdate::Change b) {
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

Registry& CanvasRegistry() {
    static Registry registry;
    return registry;
}

// Sibling indices from the scene root down: the object's place in hierarchy order.
void HierarchyKey(const GameObject* object, std::vector<int>& key) {
    key.clear();
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
}

// The enabled root canvases in draw order, into r.roots (kept, so no allocation per pass).
void CollectRoots(Registry& r) {
    std::erase_if(r.canvases, [](const WeakHandle<Canvas>& h) { return h.Get() == nullptr; });
    size_t count = 0;
    for (const auto& handle : r.canvases) {
        Canvas* c = handle.Get();
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas() || c->RectTransform() == nullptr) continue;
        if (r.entries.size() <= count) r.entries.emplace_back();
        RootEntry& e = r.entries[count++];
        e.canvas = c;
        e.order = c->SortingOrder();
        e.key.clear();
    }
    r.roots.clear();
    if (count > 1) {
        for (size_t i = 0; i < count; ++i) HierarchyKey(r.entries[i].canvas->Owner(), r.entries[i].key);
        // An insertion sort: stable, and without the buffer a library stable sort allocates
        // each pass (there are only a few root canvases).
        auto before = [](const RootEntry& a, const RootEntry& b) {
            if (a.order != b.order) return a.order < b.order;
            return a.key < b.key;
        };
        for (size_t i = 1; i < count; ++i)
            for (size_t j = i; j > 0 && before(r.entries[j], r.entries[j - 1]); --j)
                std::swap(r.entries[j], r.entries[j - 1]);
    }
    for (size_t i = 0; i < count; ++i) r.roots.push_back(r.entries[i].canvas);
}

CanvasCache& CacheOf(Registry& r, Canvas* canvas) {
    for (auto& cache : r.caches)
        if (cache->canvas.Get() == canvas) return *cache;
    r.caches.push_back(std::make_unique<CanvasCache>());
    CanvasCache& cache = *r.caches.back();
    cache.canvas = canvas->WeakAs<Canvas>();
    return cache;
}

// What the marks ask of the canvas tree `top`.
CanvasUpdate::Change MarkedFor(const Registry& r, const GameObject* top) {
    CanvasUpdate::Change change = r.all;
    for (const Mark& m : r.marks)
        if (m.top == top) change = Max(change, m.change);
    return change;
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a));
}

// Root overlay canvases cover the screen: their rectangle is the screen over the scale factor.
Matrix4x4 FitToScreen(Canvas* canvas) {
    UI::RectTransform* rt = canvas->RectTransform();
    if (rt == nullptr || canvas->Mode() == Canvas::RenderMode::WorldSpace)
        return rt ? rt->LocalToWorldMatrix() : Matrix4x4(1.0f);
    const float w = static_cast<float>(Device::Screen::Width());
    const float h = static_cast<float>(Device::Screen::Height());
    const float s = canvas->ScaleFactor();
    const Vector2 size{w / s, h / s};
    if (rt->AnchorMin() != Vector2(0.0f) || rt->AnchorMax() != Vector2(0.0f) ||
        rt->Pivot() != Vector2(0.5f) || !Near(rt->SizeDelta().x, size.x) || !Near(rt->SizeDelta().y, size.y))
        rt->SetLayout({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, rt->AnchoredPosition(), size);
    const Vector3 center{w * 0.5f, h * 0.5f, 0.0f};
    const Vector3 position = rt->Position();
    if (!Near(position.x, center.x) || !Near(position.y, center.y) || position.z != 0.0f)
        rt->SetPosition(center);
    if (rt->Rotation() != Quaternions::Identity()) rt->SetRotation(Quaternions::Identity());
    const Vector3 lossy = rt->LossyScale();
    if (!Near(lossy.x, s) || !Near(lossy.y, s) || !Near(lossy.z, s)) {
        const Vector3 local = rt->LocalScale();
        auto fix = [&](float l, float current) { return current != 0.0f ? l * s / current : s; };
        rt->SetLocalScale({fix(local.x, lossy.x), fix(local.y, lossy.y), fix(local.z, lossy.z)});
    }
    return Matrices::TRS(center, Quaternions::Identity(), Vector3(s));
}

}  // namespace

void CanvasUpdate::Register(Canvas* canvas) {
    if (canvas == nullptr) return;
    Registry& r = CanvasRegistry();
    for (const auto& handle : r.canvases)
        if (handle.Get() == canvas) return;
    r.canvases.push_back(canvas->WeakAs<Canvas>());
}

std::vector<Canvas*> CanvasUpdate::RootCanvases() {
    Registry& r = CanvasRegistry();
    CollectRoots(r);
    return r.roots;
}

void CanvasUpdate::MarkDirty(const GameObject* object, Change change) {
    Registry& r = CanvasRegistry();
    if (r.quiet > 0 || object == nullptr || object->IsTemplate() || change == Change::None) return;
    const GameObject* top = object->Root();
    for (Mark& m : r.marks) {
        if (m.top == top) {
            m.change = Max(m.change, change);
            return;
        }
    }
    if (r.marks.size() >= MAX_MARKS) {
        for (const Mark& m : r.marks) r.all = Max(r.all, m.change);
        r.all = Max(r.all, change);
        r.marks.clear();
        return;
    }
    r.marks.push_back({top, change});
}

void CanvasUpdate::MarkAllDirty(Change change) {
    Registry& r = CanvasRegistry();
    if (r.quiet > 0) return;
    r.all = Max(r.all, change);
}

void CanvasUpdate::Run() {
    Registry& r = CanvasRegistry();
    // Interface components made or destroyed, or another text measurer: every cached list of
    // components and every text size may be stale.
    if (const uint64_t epoch = UIBehaviour::Epoch(); epoch != r.epoch) {
        r.epoch = epoch;
        r.all = Change::Structure;
    }
    if (const int generation = TextMeasure::Generation(); generation != r.textGeneration) {
        r.textGeneration = generation;
        r.all = Max(r.all, Change::Layout);
    }
    CollectRoots(r);
    for (auto& cache : r.caches) cache->seen = false;
    bool rebuilt = false;
    const bool single = r.roots.size() == 1;
    r.order.clear();
    for (Canvas* canvas : r.roots) {
        // Fitting the canvas to the screen marks it when the screen or the scale changed.
        const Affine world = Affine::From(FitToScreen(canvas));
        CanvasCache& cache = CacheOf(r, canvas);
        cache.seen = true;
        r.order.push_back(&cache);
        Change change = cache.built ? MarkedFor(r, canvas->Owner()->Root()) : Change::Structure;
        if (change < Change::Draw && !(world == cache.world)) change = Change::Draw;
        if (change < Change::Draw) {
            for (const PlainPose& pose : cache.pass.plain) {
                if (pose.Moved()) {
                    change = Change::Draw;
                    break;
                }
            }
        }
        // Its elements are where this pass needs them: the draw list itself when it is the only
        // canvas (and was the last time), its own list otherwise.
        const bool inPlace = single
                                 ? cache.inDrawList && r.listedFrom.size() == 1 && r.listedFrom[0] == &cache
                                 : !cache.inDrawList;
        if (change < Change::Draw && !inPlace) change = Change::Draw;
        if (change == Change::None) continue;
        rebuilt = true;
        const Quiet quiet(r);
        Pass& pass = cache.pass;
        if (change >= Change::Structure) {
            pass.Clear();
            pass.Flatten(canvas->Owner(), -1, true);
        }
        if (change >= Change::Layout) pass.Layout();
        std::vector<CanvasElement>& out = single ? r.drawList : cache.elements;
        out.clear();
        pass.Collect(canvas, world, out);
        if (single) cache.elements.clear();
        cache.inDrawList = single;
        cache.world = world;
        cache.built = true;
    }
    r.marks.clear();
    r.all = Change::None;
    // Canvases that left the pass lose what they kept: nobody marks them while they are away.
    std::erase_if(r.caches, [](const std::unique_ptr<CanvasCache>& c) { return !c->seen; });
    if (!rebuilt && r.order == r.listedFrom) return;
    r.listedFrom = r.order;
    if (!single) {
        r.drawList.clear();
        for (const CanvasCache* cache : r.order)
            r.drawList.insert(r.drawList.end(), cache->elements.begin(), cache->elements.end());
    }
    const auto byOrder = [](const CanvasElement& a, const CanvasElement& b) {
        return a.sortingOrder < b.sortingOrder;
    };
    // Usually every canvas draws at one order and the list is in order already.
    if (!std::is_sorted(r.drawList.begin(), r.drawList.end(), byOrder))
        std::stable_sort(r.drawList.begin(), r.drawList.end(), byOrder);
    for (size_t i = 0; i < r.drawList.size(); ++i) r.drawList[i].depth = static_cast<int>(i);
}

const std::vector<CanvasElement>& CanvasUpdate::DrawList() {
    return CanvasRegistry().drawList;
}

void CanvasUpdate::ForceRebuildLayoutImmediate(UI::RectTransform* root) {
    if (root == nullptr || root->Owner() == nullptr) return;
    Pass pass;
    pass.Flatten(root->Owner(), -1, true);
    pass.Layout();
}

void CanvasUpdate::Reset() {
    Registry& r = CanvasRegistry();
    r.canvases.clear();
    r.drawList.clear();
    r.caches.clear();
    r.marks.clear();
    r.listedFrom.clear();
    r.order.clear();
    r.roots.clear();
    r.all = Change::Structure;
}

}  // namespace Engine::UI
