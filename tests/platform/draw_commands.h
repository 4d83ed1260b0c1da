/*
 * Builds DrawCmd values for rectangles, images, texts and lines. The helpers start from a default
 * DrawCmd, set its kind and fill in their arguments, so a field that a helper does not set keeps
 * the default it has in DrawCmd. They share no state.
 */
#pragma once
// Draw commands built in one line, for the tests of the SDL backend.
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_list.h"

namespace engine::test_support {

inline DrawCmd rectCmd(Rect r, Color c, float rotation = 0) {
  DrawCmd cmd;
  cmd.kind = DrawKind::Rect;
  cmd.rect = r;
  cmd.color = c;
  cmd.rotation = rotation;
  return cmd;
}

inline DrawCmd imageCmd(const std::string& sprite, Rect r, Color tint = Color::white()) {
  DrawCmd cmd;
  cmd.kind = DrawKind::Image;
  cmd.sprite = sprite;
  cmd.rect = r;
  cmd.color = tint;
  return cmd;
}

inline DrawCmd textCmd(const std::string& text, Rect r, float size, TextAlign align = TextAlign::Center,
                       Color c = Color::white()) {
  DrawCmd cmd;
  cmd.kind = DrawKind::Text;
  cmd.text = text;
  cmd.rect = r;
  cmd.fontSize = size;
  cmd.align = align;
  cmd.color = c;
  return cmd;
}

// The points are taken by value and moved on, so a braced list or a moved vector reaches the
// command without its elements being copied again.
inline DrawCmd lineCmd(std::vector<Vec2> points, float width, Color c, const std::string& material = "",
                       float phase = 0) {
  DrawCmd cmd;
  cmd.kind = DrawKind::Line;
  cmd.points = std::move(points);
  cmd.width = width;
  cmd.color = c;
  cmd.material = material;
  cmd.phase = phase;
  return cmd;
}

}  // namespace engine::test_support
