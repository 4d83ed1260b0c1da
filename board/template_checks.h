#pragma once
// What a level template deals, checked before a board is built from it: the level file's
// loader runs these on every level, and a caller that changes a template afterwards (the QA
// driver's overrides) can run them again.
#include <string>
#include <vector>

#include "board/level_template.h"

namespace PairuGame {

/// A problem with one template field.
struct TemplateIssue {
  std::string field;
  std::string message;
};

/// Checks what a template deals on every supported screen: an even, non-zero tile count; no
/// more kinds than pairs (pairs less locked couples in Explosion); no negative counts or
/// times; a grid of sane size. `poolSize` is the number of pictures the level draws from.
std::vector<TemplateIssue> validateTemplate(const LevelTemplate& level, int poolSize);

}  // namespace PairuGame
