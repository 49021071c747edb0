#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

void ScrollRect::Awake() {
    // On only while the list is dragged or coasting: a still list is in no pass.
    Motion* motion = sceneObject().AddComponent<Motion>(*this);
    _motion = motion->RefTo(motion);
}

void ScrollRect::setViewport(RectTransform* viewport) {
    _viewport = viewport;
    if (viewport) {
        viewport->setClipsChildren(true);
    }
}

void ScrollRect::setContent(RectTransform* content) {
    _content = content;
    if (content) {
        content->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->setPivot({0.5f, 1.0f});
        content->setAnchoredPosition({0.0f, 0.0f});
        content->setSizeDelta({0.0f, content->sizeDelta().y});  // as wide as the viewport
    }
}

float ScrollRect::CanvasScale() const {
    const Canvas* canvas = _content ? _content->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

float ScrollRect::maxScroll() const {
    if (!_content || !_viewport) {
        return 0.0f;
    }
    return std::max(0.0f, _content->sizeDelta().y - _viewport->canvasRect().size.y);
}

float ScrollRect::scrollPosition() const {
    return _content ? _content->anchoredPosition().y : 0.0f;
}

void ScrollRect::setScrollPosition(float position) {
    if (_content) {
        _content->setAnchoredPosition({0.0f, std::clamp(position, 0.0f, maxScroll())});
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& /*data*/) {
    _dragging = true;
    _velocity = 0.0f;
    _dragMoved = 0.0f;
    if (Motion* motion = _motion.get()) {
        motion->setEnabled(true);
    }
}

void ScrollRect::OnDrag(PointerEventData& data) {
    // Dragging up (y grows) scrolls down the list.
    const float moved = data.delta.y / CanvasScale();
    _dragMoved += moved;
    setScrollPosition(scrollPosition() + moved);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    _velocity = 0.0f;
    setScrollPosition(scrollPosition() - data.scrollDelta.y * kWheelStep);
}

bool ScrollRect::AdvanceMotion() {
    const float dt = scene().clock().unscaledDeltaTime();
    if (_dragging) {
        // The speed of the last frame's movement carries on when the pointer lets go.
        if (dt > 0.0f) {
            const float speed = _dragMoved / dt;
            _velocity = _velocity == 0.0f ? speed : _velocity + (speed - _velocity) * 0.5f;
        }
        _dragMoved = 0.0f;
        return true;
    }
    if (_velocity == 0.0f) {
        return false;
    }
    if (dt <= 0.0f) {
        return true;
    }
    const float before = scrollPosition();
    setScrollPosition(before + _velocity * dt);
    _velocity *= std::pow(_decelerationRate, dt);
    // Stopped by an end of the list, or too slow to see.
    if (scrollPosition() == before || std::abs(_velocity) < 1.0f) {
        _velocity = 0.0f;
    }
    return _velocity != 0.0f;
}

}  // namespace orb
