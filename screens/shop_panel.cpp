/*
 * Lays out the shop face from top to bottom: awning and sign, wallet, survey card, two video
 * buttons and the way back. buildShopFace() makes the face and its SurveyRewardController first;
 * the card and video builders then store their buttons in that controller's fields. All four
 * buttons pass through dimmable() on the way there. Taps reach the controllers through handles
 * that are checked at tap time, so a tap whose handle gives null does nothing.
 */
#include "screens/shop_panel.h"

#include <functional>
#include <utility>

#include "platform/button.h"
#include "platform/engine.h"
#include "rewards/survey_reward_controller.h"
#include "rewards/video_reward_controller.h"
#include "screens/button_dim.h"
#include "screens/panel_widgets.h"
#include "screens/pause_menu.h"
#include "screens/stock_readout.h"
#include "screens/ui_factory.h"

namespace PairuGame {

using engine::Object;
using engine::Vec2;

namespace {

// Anchors are fractions of the parent with y growing upwards, so offsets from kTop are negative to
// go down (the card's -434) and offsets from kBottom are positive to go up (the survey button's
// 74).
const Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
const engine::Color kCard = engine::Color::rgb(255, 244, 214);
/// The awning's red, deepened for a sign and a ribbon with white letters on them.
const engine::Color kShopRed = engine::Color::rgb(165, 38, 38);

engine::Button& buttonOf(Object& o) { return *o.getComponent<engine::Button>(); }

// A pressed button greys out while the panel waits for the survey.
Object& dimmable(Object& button) {
  // Callers finish the button first: the video row adds its icon before calling this, so the icon
  // is already a child when collect() runs.
  button.addComponent<ButtonDim>().collect();
  return button;
}

// The lambda keeps the `kind` pointer, not a copy of the text, so it must outlive the button. The
// callers pass string literals, which do.
std::function<void()> watchVideo(const char* kind, engine::Ref<VideoRewardController> rewardsRef) {
  return [kind, rewardsRef] {
    if (auto* rewards = rewardsRef.get()) rewards->ShowRewardVideo(kind);
  };
}

// A stock icon with its "+N" beside it, on the survey card.
void rewardChip(engine::Engine& e, Object& card, const char* name, const std::string& icon, float x,
                const std::string& amount) {
  Object& chip = ui::makeRect(e, card, name, kCentre, {x, 14}, {96, 96});
  ui::addImage(chip, "circle_fill", engine::Color::rgb(74, 144, 226)).raycastTarget = false;
  // The margin applies on each side: 96 - 2 * 18 leaves a 60 unit icon inside the disc.
  ui::addImage(ui::makeFill(e, chip, "Icon", 18), icon).raycastTarget = false;
  panels::addText(e, chip, "Amount", amount, {1, 0.5f}, {70, 0}, {110, 70}, 52, panels::kInk);
}

void buildSurveyCard(engine::Engine& e, Object& face, SurveyRewardController& survey) {
  Object& card = ui::makeRect(e, face, "SurveyCard", kTop, {0, -434}, {800, 350});
  ui::addImage(card, "panel", kCard).raycastTarget = false;
  // The shop's best offer wears a ribbon on its corner.
  Object& ribbon = ui::makeRect(e, card, "Ribbon", {0, 1}, {150, -14}, {240, 56});
  ui::addImage(ribbon, "pill", kShopRed).raycastTarget = false;
  panels::addText(e, ribbon, "Text", "BEST DEAL", kCentre, {0, 0}, {210, 40}, 28, engine::Color::white());
  panels::addText(e, card, "Headline", "Answer a short survey", kTop, {0, -68}, {740, 60}, 44);
  // The amounts are display text only. Nothing here passes them to the controller, so a change to
  // the reward has to be made there as well.
  rewardChip(e, card, "HintChip", "icon_hint", -200, "+9");
  rewardChip(e, card, "SwapChip", "icon_swap", 110, "+9");
  engine::Ref<SurveyRewardController> ref(&survey);
  Object& button = panels::makePillButton(e, card, "SurveyButton", "SURVEY REWARD", kBottom, {0, 74},
                                          {560, 112}, "button_green", [ref] {
                                            if (auto* s = ref.get()) s->Suvery_Btn();
                                          });
  survey.button1 = &buttonOf(dimmable(button));
  // The caption is looked up by name, so the pill button's label object has to stay named "Text";
  // the result is used without a null check.
  survey.textbutton1 = button.findChild("Text")->getComponent<engine::Label>();
}

void buildVideoRow(engine::Engine& e, Object& face, SurveyRewardController& survey,
                   VideoRewardController& rewards) {
  // From here the widgets hang from the centre, while the card above hangs from the top, so a
  // change in the box's height alters the gap between them.
  panels::addText(e, face, "VideoCaption", "Or watch a video for one more:", kCentre, {0, -164}, {760, 56},
                  38);
  // The two arrays run in parallel: index 0 is the hint video and fills button2, index 1 is the
  // swap video and fills button3. The first string of a pair is both the end of the object's name
  // ("VideoHint") and the kind given to ShowRewardVideo(), so renaming it changes the request too.
  const std::pair<const char*, const char*> kinds[] = {{"Hint", "+1 HINT"}, {"Swap", "+1 SWAP"}};
  engine::Ref<engine::Button>* fields[] = {&survey.button2, &survey.button3};
  for (int k = 0; k < 2; ++k) {
    // The centres are 390 apart and each button is 360 wide, which leaves a gap of 30.
    const float x = k == 0 ? -195.f : 195.f;
    Object& button = panels::makePillButton(
        e, face, std::string("Video") + kinds[k].first, kinds[k].second, kCentre, {x, -244}, {360, 112},
        k == 0 ? "button_blue" : "button_orange", watchVideo(kinds[k].first, &rewards));
    // The caption moves right to make room for the video icon on the left.
    if (auto* text = button.findChild("Text")->getComponent<engine::RectTransform>())
      text->set({0, 0}, {1, 1}, {30, 0}, {-80, 0});
    Object& icon = ui::makeRect(e, button, "Icon", {0, 0.5f}, {58, 0}, {64, 64});
    ui::addImage(icon, "icon_video").raycastTarget = false;
    *fields[k] = &buttonOf(dimmable(button));
  }
}

// The face's head: a striped awning over the panel, the shop's sign hanging from it.
void buildShopFront(engine::Engine& e, Object& face) {
  Object& awning = ui::makeRect(e, face, "Awning", kTop, {0, -58}, {960, 120});
  ui::addImage(awning, "awning").raycastTarget = false;
  // The "SHOP" title has the same anchor and offset as this sign, so the two must be moved
  // together.
  Object& sign = ui::makeRect(e, face, "Sign", kTop, {0, -140}, {330, 84});
  ui::addImage(sign, "pill", kShopRed).raycastTarget = false;
}

// What the player has, beside what the shop offers.
void buildWallet(engine::Engine& e, Object& face, const PlayContext& play) {
  Object& wallet = ui::makeRect(e, face, "Wallet", kTop, {0, -214}, {600, 56});
  auto& readout = wallet.addComponent<StockReadout>();
  readout.setPlay(play);
  panels::addText(e, wallet, "Caption", "YOU HAVE", {0, 0.5f}, {95, 0}, {190, 44}, 32);
  const std::pair<const char*, float> stocks[] = {{"icon_hint", 260}, {"icon_swap", 450}};
  // Same order as `stocks`: hints, then swaps. Each label reads "0" until the readout's show()
  // finds a game and writes the real count.
  engine::Ref<engine::Label>* fields[] = {&readout.hints, &readout.swaps};
  for (int k = 0; k < 2; ++k) {
    Object& disc =
        ui::makeRect(e, wallet, k == 0 ? "Hints" : "Swaps", {0, 0.5f}, {stocks[k].second, 0}, {60, 60});
    ui::addImage(disc, "circle_fill", engine::Color::rgb(74, 144, 226)).raycastTarget = false;
    ui::addImage(ui::makeFill(e, disc, "Icon", 12), stocks[k].first).raycastTarget = false;
    *fields[k] = &panels::addText(e, disc, "Count", "0", {1, 0.5f}, {50, 0}, {90, 56}, 44, panels::kInk);
  }
}

}  // namespace

Object& buildShopFace(engine::Engine& e, Object& box, PauseMenu& pause, const std::string& surveyApiKey,
                      const PlayContext& play, VideoRewardController& rewards) {
  Object& face = ui::makeFill(e, box, "ShopFace");
  // Made before the card and the video row, since both write into its fields.
  auto& survey = face.addComponent<SurveyRewardController>();
  survey.apiKey = surveyApiKey;
  buildShopFront(e, face);
  panels::addText(e, face, "Title", "SHOP", kTop, {0, -140}, {300, 76}, 56, engine::Color::white());
  buildWallet(e, face, play);
  buildSurveyCard(e, face, survey);
  buildVideoRow(e, face, survey, rewards);
  engine::Ref<PauseMenu> ref(&pause);
  Object& back = panels::makeRoundButton(e, face, "Back", "icon_back", kBottom, {0, 104}, 112,
                                         engine::Color::rgb(74, 144, 226), [ref] {
                                           if (auto* p = ref.get()) p->BackButton();
                                         });
  survey.backButton = &buttonOf(dimmable(back));
  face.setActive(false);
  pause.shopMenu = &face;
  return face;
}

}  // namespace PairuGame
