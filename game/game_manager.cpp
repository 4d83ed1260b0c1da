#include "game/game_manager.h"

#include <algorithm>
#include <limits>

#include "board/handle_gameplay.h"
#include "game/floating_text.h"
#include "game/floating_text_layer.h"
#include "game/global_value.h"
#include "game/i_listener.h"
#include "game/play_listener.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/ui_pass.h"

namespace PairuGame {

namespace {

long long pointsFor(int combo) { return 5LL * combo + 5; }

}  // namespace

int GameManager::addScore(int score, long long points) {
  const long long sum = static_cast<long long>(score) + points;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void GameManager::onCreate() {
  Instance = this;
  randomBox_ = engine::Random::range(0, 5);
  engine().store().setInt("Box", randomBox_);
  engine().device().vSyncCount = 0;
  engine().device().targetFrameRate = 999;
}

void GameManager::onStart() {
  Combo = 0;
  if (auto* layer = engine().findFirst<IFloatingTextLayer>())
    floatingTextLayer_ = &layer->floatingTextLayer();
  // Every object of the scene exists by now: the listeners learn whether the clock runs.
  announce(engine(), &IPlayListener::IPlayingChanged, isPlaying);
}

void GameManager::fixedTick(float dt) {
  // A `time` set from outside (a cleared tile in TimeChallenge, a time grant) counts from there.
  if (isPlaying) time = playClock_.add(time, dt);
  if (Score > BestScore) BestScore = Score;
}

void GameManager::notify(void (IListener::*hook)()) {
  // A listener may end the scene or another listener while it is told; weak references
  // skip whatever is gone.
  const auto listeners = listeners_;
  for (const auto& ref : listeners)
    if (auto* listener = dynamic_cast<IListener*>(ref.get())) (listener->*hook)();
}

void GameManager::StartGame() {
  State = GameState::Playing;
  listeners_.clear();
  for (IListener* listener : engine().findAll<IListener>())
    if (auto* component = dynamic_cast<engine::Component*>(listener)) listeners_.emplace_back(component);
  const auto listeners = listeners_;
  for (const auto& ref : listeners) {
    auto* listener = dynamic_cast<IListener*>(ref.get());
    if (!listener) continue;
    if (!isPlaying) setPlaying(true);
    listener->IPlay();
  }
}

void GameManager::SetBoard(HandleGameplay& board) { board_ = &board; }

void GameManager::Success() {
  State = GameState::GameSuccess;
  notify(&IListener::ISuccess);
  announce(engine(), &IPlayListener::ILevelEnded, true);
}

void GameManager::WrongLink() {
  auto* board = board_.get();
  if (!board || board->Mode != PairuGame::GameMode::NoMistake) return;
  announce(engine(), &IPlayListener::IMistake);
}

void GameManager::CantLink() {
  // The board's check runs a second after each joined pair, so it can land after the level
  // has already ended (the clock ran out meanwhile). An ended level keeps what it stored:
  // a late check must neither offer a swap over the end panel nor reset the mode.
  if (levelEnded()) return;
  if (SwapLeft >= 1) {
    announce(engine(), &IPlayListener::INoLinks, true);
    return;
  }
  announce(engine(), &IPlayListener::INoLinks, false);
  notify(&IListener::IGameOver);
  GlobalValue::ResetMode(GameMode);  // one save of its own
  setPlaying(false);
  State = GameState::GameOver;
  announce(engine(), &IPlayListener::ILevelEnded, false);
}

void GameManager::OutOfTime() {
  setPlaying(false);
  State = GameState::GameOver;
  announce(engine(), &IPlayListener::IOutOfTime);
  notify(&IListener::IGameOver);
  announce(engine(), &IPlayListener::ILevelEnded, false);
}

void GameManager::setPlaying(bool playing) {
  isPlaying = playing;
  announce(engine(), &IPlayListener::IPlayingChanged, playing);
}

void GameManager::PairJoined() { Combo += 1; }

void GameManager::WrongPick() {
  Combo = 0;
  WrongLink();
}

void GameManager::HoldPlay() { setPlaying(false); }

void GameManager::ResumePlay() { setPlaying(true); }

void GameManager::SetTimeLimit(float seconds) { Timer = seconds; }

void GameManager::RestartClock() { time = 0; }

int GameManager::saneStock(long long count) {
  return static_cast<int>(std::clamp<long long>(count, 0, kMaxStock));
}

// Summed in 64 bits: a count near the int limit must neither wrap the stock nor overflow.
void GameManager::GrantHints(int count) {
  HintLeft = saneStock(static_cast<long long>(HintLeft) + std::max(count, 0));
}

void GameManager::GrantSwaps(int count) {
  SwapLeft = saneStock(static_cast<long long>(SwapLeft) + std::max(count, 0));
}

void GameManager::SpendHint() {
  if (HintLeft >= 1) HintLeft -= 1;
}

void GameManager::SpendSwap() {
  if (SwapLeft >= 1) SwapLeft -= 1;
}

void GameManager::Pause() {
  State = GameState::Pause;
  notify(&IListener::IPause);
}

void GameManager::UnPause() {
  State = GameState::Playing;
  notify(&IListener::IUnPause);
}

void GameManager::SaveLevel() {
  auto save = GlobalValue::oneSave();
  if (CurrentLevel < TotalLevel) {
    GlobalValue::Reach(GameMode, CurrentLevel + 1);
  } else {
    engine::Log::info("Complete this Mode");
    GlobalValue::ResetMode(GameMode);
  }
  // After a completed mode this overwrites the reset's 0: the running score carries on.
  GlobalValue::CurrentScore(GameMode, Score);
  if (Score >= BestScore) GlobalValue::HighScore(GameMode, Score);
  storeStocks();
}

void GameManager::storeStocks() {
  auto save = GlobalValue::oneSave();
  GlobalValue::HINT(GameMode, HintLeft);
  GlobalValue::SWAP(GameMode, SwapLeft);
}

// A cleared level is stored by Next or Home; a game closed (or ended by the system while in
// the background) before either would make the player win it again. So it is stored as Next
// would the moment the game may end; a later Next or Home stores the same again.
void GameManager::keepClearedLevel() {
  if (State != GameState::GameSuccess) return;
  auto save = GlobalValue::oneSave();
  SaveLevel();
}

void GameManager::onApplicationPause(bool paused) {
  if (paused) keepClearedLevel();
}

void GameManager::onApplicationQuit() { keepClearedLevel(); }

void GameManager::Home() {
  {
    auto save = GlobalValue::oneSave();
    if (State == GameState::GameSuccess) SaveLevel();
    storeStocks();
  }
  startRoutine(LoadHome());
}

void GameManager::Restart() {
  storeStocks();
  startRoutine(LoadRestart());
}

void GameManager::Next() {
  auto save = GlobalValue::oneSave();
  SaveLevel();
  Restart();
}

void GameManager::DeleteAll() {
  auto save = GlobalValue::oneSave();
  engine().store().deleteAll();
  Restart();
}

engine::Routine GameManager::LoadHome() {
  co_await engine::wait(5.0);
  engine().loadScene("HomeP", engine::LoadMode::Background);
}

engine::Routine GameManager::LoadRestart() {
  co_await engine::wait(5.0);
  engine().loadScene(engine().activeSceneIndex(), engine::LoadMode::Background);
}

void GameManager::ShowFloatingText(std::optional<std::string> text, engine::Vec2 positon,
                                   engine::Color color) {
  const long long points = pointsFor(Combo);
  Score = addScore(Score, points);
  if (!FloatingText) return;
  engine::Object& copy = engine().instantiate(FloatingText, engine::Vec3(positon));
  if (auto* layer = floatingTextLayer_.get()) copy.setParent(layer, false);
  // The text stands in the HUD, over the place where the board's point is shown (a turned
  // landscape board is shown elsewhere than it lies in the world).
  const engine::Vec2 shown = engine::shownPoint(engine(), positon);
  copy.setPosition({shown.x, shown.y, 0});
  // The UI layout places a fresh rectangle from its anchors; anchored at the centre of the
  // HUD (which is centred on its pivot) the text stays where it was put.
  if (auto* rt = copy.getComponent<engine::RectTransform>()) {
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setAnchoredPosition(copy.localPosition().xy());
  }
  if (!text) text = "+" + std::to_string(points);
  if (auto* widget = copy.getComponent<PairuGame::FloatingText>()) widget->SetText(*text, color);
  if (floatingTextObserver) floatingTextObserver(*text);
}

}  // namespace PairuGame
