// The in-level screen's end of a level: the award of the moves left, the win popup with its
// saving and coins, the offer of more moves, the loss, and the popups around them.
#include <algorithm>

#include "audio/sound_manager.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/tween/tween_manager.h"
#include "popups/buy_jelly_popup.h"
#include "popups/end_game_award_popup.h"
#include "popups/game_manager.h"
#include "popups/lose_popup.h"
#include "popups/out_of_moves_popup.h"
#include "popups/pause_popup.h"
#include "popups/rate_popup.h"
#include "popups/skip_complete_popup.h"
#include "popups/win_popup.h"
#include "progress/coins_system.h"
#include "progress/join_game_helper.h"
#include "progress/lives_system.h"
#include "screens/game_screen.h"
#include "screens/game_screen_dialogs.h"
#include "systems/level_creation_system.h"
#include "systems/level_flow.h"
#include "systems/player_input_system.h"
#include "widgets/powerup_bar_widget.h"

namespace chainfall {

namespace {

constexpr float EndGameAwardPopupDelay = 0.5f;
constexpr float AwardPlacingDelay = 2.0f;  // from the award notice to the first booster
// The first booster is placed without this wait, so ten moves take 1.8 s to place.
constexpr float EndGameSequenceSpawnFrequency = 0.2f;
constexpr float SkipOfferDelay = 2.0f;
// Exactly 3 moves left get no skip offer; 4 do.
constexpr int SkipOfferedAbove = 3;  // moves left
constexpr float OutOfMovesPopupDelay = 1.0f;
constexpr float LosePopupDelay = 0.5f;

void Play(const char* sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(sound);
}

// Needs an engine that has a tween manager: a reference leaves no way to report that there is
// none.
platform::TweenManager& Tweens() {
    return *platform::Engine::Current().tweens;
}

GameManager* Dialogs() {
    return GameManager::Instance();
}

}  // namespace

// Binds the timer to the session, so that it dies with the attempt, and hands it back for the
// caller to store and kill. Without a session the timer comes back unbound.
platform::Sequence GameScreen::Bound(platform::Sequence timer) {
    if (LevelSession* session = Session()) session->Bind(timer);
    return timer;
}

// ---- the win ----

// Everything the win is worth already (progress, the life back, and the stars, score and coins
// of a skipped award) is saved as one, before anything is shown: a game closed during the award
// loses none of it. The award can only add to it.
void GameScreen::OnPlayerWon() {
    // A loss may already have scheduled the offer of more moves; it must not open over a won
    // level.
    outOfMovesTask.Kill();
    if (powerupBar) powerupBar->ReturnArmed();
    LevelSession* session = Session();
    {
        // The inner braces end the batch before any delay or popup starts.
        platform::PreferencesBatch batch(platform::Engine::Current().prefs);
        SaveLevelProgress();
        LivesSystem::AddLife(GameConfig);
        // Values the moves left at the flat rate: a score of 12000 with 5 moves at 1000 each is
        // credited as 17000. A negative count adds nothing.
        if (session)
            CreditWin(session->Score + std::max(session->MovesLeft, 0) * LevelFlow::ScorePerMove(*session));
    }
    if (session && session->MovesLeft >= 1)
        OpenEndGameAwardPopupAsync();
    else
        OpenWinPopupAsync(WinPopupDelay);
}

// Only winning the furthest level moves progress on. With NextLevel at 7, winning 7 stores 8 and
// sets the flag to 1; replaying 5 leaves 7 and sets the flag to 0. A stored value below 1 counts
// as 1.
void GameScreen::SaveLevelProgress() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!prefs) return;
    const int furthest = std::max(prefs->GetInt(PrefKeys::NextLevel), 1);
    const bool furthestWon = furthest == levelData.Number();
    if (furthestWon) prefs->SetInt(PrefKeys::NextLevel, levelData.Number() + 1);
    prefs->SetInt(PrefKeys::UnlockedNextLevel, furthestWon ? 1 : 0);
}

void GameScreen::OpenEndGameAwardPopupAsync() {
    if (GameManager* manager = Dialogs()) manager->CloseDialog<BuyJellyPopup>();
    // endSequenceTask holds whichever award step is pending: this delay, the wait before placing,
    // then each placing. One Kill therefore stops the award at any of them, and AwardRunning can
    // see the gaps between them.
    endSequenceTask = Bound(Tweens().Delay(EndGameAwardPopupDelay, [this] {
        OpenPopupAndLockInput();
        if (GameManager* manager = Dialogs())
            manager->OnShowDialog<EndGameAwardPopup>(EndGameAwardPopup::Path);
        BeginEndGameAwardSequence();
    }));
}

void GameScreen::BeginEndGameAwardSequence() {
    LevelSession* session = Session();
    if (!session) return;
    numMovesEnd = std::max(session->MovesLeft, 0);
    endSequenceTask = Bound(Tweens().Delay(AwardPlacingDelay, [this] {
        // Taken before the first booster is placed, while numMovesEnd still holds all the moves
        // left. FinalScore falls back on it when the award is skipped.
        if (LevelSession* s = Session()) scoreSave = s->Score + numMovesEnd * LevelFlow::ScorePerMove(*s);
        PlaceNextAwardBooster();
    }));
    if (numMovesEnd > SkipOfferedAbove)
        showSkipTask = Bound(Tweens().Delay(SkipOfferDelay, [] {
            if (GameManager* manager = Dialogs())
                manager->OnShowDialog<SkipCompletePopup>(SkipCompletePopup::Path);
        }));
}

// One move left becomes one booster, every 0.2 s; then the boosters fire one per settle.
void GameScreen::PlaceNextAwardBooster() {
    LevelSession* session = Session();
    platform::World* world = World();
    if (!session || !world) return;
    // With no moves left to place, no booster is asked for and control falls through to the
    // firing.
    if (numMovesEnd > 0 && LevelFlow::PlaceAwardBooster(*session, *world)) {
        Play("AwardBoosterPop");
        --numMovesEnd;
        endSequenceTask =
            Bound(Tweens().Delay(EndGameSequenceSpawnFrequency, [this] { PlaceNextAwardBooster(); }));
        return;
    }
    // No tile takes a booster any more: the moves not turned are simply not awarded.
    numMovesEnd = 0;
    LevelFlow::AdvanceEndGameSequence(*session, *world);
}

void GameScreen::OnSkipCompleteGame() {
    LevelSession* session = Session();
    // The award can be skipped only on a won level whose win popup has not opened yet.
    if (!session || !session->IsWon() || winPopupOpened) return;
    // Stops the placing and any win popup already scheduled, so that the single delay started
    // below decides when it opens.
    endSequenceTask.Kill();
    openWinTask.Kill();
    onClickSkip = true;
    session->Outcome = LevelOutcome::Won;  // boosters already placed stay unfired
    OpenWinPopupAsync(WinPopupDelay);
}

void GameScreen::OpenWinPopupAsync(float delay) {
    showSkipTask.Kill();
    // A later call replaces an earlier one, so at most one win popup is pending.
    openWinTask.Kill();
    openWinTask = Bound(Tweens().Delay(delay, [this] { OpenWinPopup(); }));
}

// The pending task counts too, which covers the waits before the session itself reports that it is
// awarding.
bool GameScreen::AwardRunning() const {
    LevelSession* session = Session();
    if (!session || winPopupOpened) return false;
    return session->IsAwarding() || endSequenceTask.IsActive();
}

int GameScreen::FinalScore() const {
    LevelSession* session = Session();
    if (!session) return 0;
    const int perMove = LevelFlow::ScorePerMove(*session);
    // For a skipped award, with 1000 per move and 17000 in scoreSave: a score of 15000 gives
    // 17000, while 18000 has already passed it and gives 19000.
    if (onClickSkip) return session->Score > scoreSave ? session->Score + perMove : scoreSave;
    // After a full award numMovesEnd is 0 and the score stands as it is; otherwise each move not
    // placed adds its flat value.
    return session->Score + (numMovesEnd >= 1 ? numMovesEnd * perMove : 0);
}

// Opened once per attempt: its stars, score and coins are saved and credited exactly once.
void GameScreen::OpenWinPopup() {
    LevelSession* session = Session();
    if (!session || winPopupOpened) return;
    // Set before anything else, so that a second timer or a late skip finds the popup taken and
    // returns.
    winPopupOpened = true;
    if (GameManager* manager = Dialogs()) manager->CloseDialog<SkipCompletePopup>();
    showSkipTask.Kill();
    endSequenceTask.Kill();
    // The board systems stop before the score is read, so they cannot add to it afterwards.
    DisableGameSystems();
    const int score = FinalScore();
    session->SetScore(score);
    OpenPopupAndLockInput();
    const int stars = session->StarsFor(score);
    platform::PreferencesBatch batch(platform::Engine::Current().prefs);
    // Credited before the popup is asked for, so the win is paid even if the popup cannot be
    // shown.
    const int coins = CreditWin(score);
    auto* popup = Dialogs() ? Dialogs()->OnShowDialog<WinPopup>(WinPopup::Path) : nullptr;
    if (!popup) return;
    popup->SetStars(stars);
    popup->SetScore(score);
    popup->SetGoals(session->Goals, goalsWidget);
    // The popup shows the coins and credits nothing more: this win's are all paid by now.
    popup->SetCoin(coins, coins);
    if (RatePopup::IsDueAfterWin(levelData.Number(), stars))
        Bound(Tweens().Delay(RatePopup::DelayAfterWin, [] {
            GameManager* manager = Dialogs();
            if (manager && !manager->IsDialog<RatePopup>()) manager->OnShowDialog<RatePopup>(RatePopup::Path);
        }));
    Play("Win");
}

// Runs twice in a win, first with the expected score and again with the final one. Stars and score
// are stored only when they beat the saved best, and coins only for the difference, so repeating
// it pays nothing twice.
int GameScreen::CreditWin(int score) {
    LevelSession* session = Session();
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!session || !prefs) return creditedCoins;
    const int n = levelData.Number();
    const int stars = session->StarsFor(score);
    if (stars > prefs->GetInt(PrefKeys::LevelStars(n))) prefs->SetInt(PrefKeys::LevelStars(n), stars);
    JoinGameHelper::UpdateMinStarMap(n);
    if (score > prefs->GetInt(PrefKeys::LevelScore(n))) prefs->SetInt(PrefKeys::LevelScore(n), score);
    const std::vector<int32_t>& bonus = GameConfig.CoinBonusPerStars;
    // A star count beyond the end of the table earns no star bonus.
    const int starBonus = stars < int(bonus.size()) ? bonus[size_t(stars)] : 0;
    // At least 1, because it divides the score.
    const int perCoin = std::max(GameConfig.NumScorePerCoinBonus, 1);
    // Rounded down to whole tens: a star bonus of 30 and a score of 12345 at 1000 per coin make
    // 42, so 40 coins. If 20 were credited before, 20 more are bought.
    const int coins = (starBonus + score / perCoin) / 10 * 10;
    if (coins > creditedCoins) {
        CoinsSystem::Shared().BuyCoins(coins - creditedCoins);
        creditedCoins = coins;
    }
    return creditedCoins;
}

// ---- the loss ----

void GameScreen::OnPlayerLost() {
    if (powerupBar) powerupBar->ReturnArmed();
    // Once the player has continued, the next loss skips the offer of more moves and goes straight
    // to the lose popup.
    if (JoinGameHelper::onContinue) return OpenLosePopup();
    outOfMovesTask = Bound(Tweens().Delay(OutOfMovesPopupDelay, [this] {
        if (GameManager* manager = Dialogs()) manager->CloseDialog<BuyJellyPopup>();
        OpenOutOfMovesPopup();
    }));
}

void GameScreen::OpenOutOfMovesPopup() {
    // The sound plays only if the popup could be shown.
    if (ShowOverLockedBoard<OutOfMovesPopup>(OutOfMovesPopup::Path)) Play("OutOfMovesPopup");
}

void GameScreen::ContinueGame() {
    LevelSession* session = Session();
    if (!session) return;
    // Remembered so that OnPlayerLost makes the offer only once.
    JoinGameHelper::onContinue = true;
    LevelFlow::ContinueWithMoves(*session, GameConfig.NumExtraMoves);
    if (auto* input = World() ? World()->GetSystem<PlayerInputSystem>() : nullptr) input->OnGameRestarted();
}

void GameScreen::OpenLosePopup() {
    // Locked before the delay, so the board takes no moves while the popup is pending.
    OpenPopupAndLockInput();
    Bound(Tweens().Delay(LosePopupDelay, [this] {
        LevelSession* session = Session();
        auto* popup = Dialogs() ? Dialogs()->OnShowDialog<LosePopup>(LosePopup::Path) : nullptr;
        if (!popup || !session) return;
        popup->SetScore(session->Score);
        popup->SetGoals(session->Goals, goalsWidget);
        DisableGameSystems();
        Play("Lose");
    }));
}

// ---- side popups and leaving ----

void GameScreen::OpenBuyJellyPopup() {
    auto* popup = ShowOverLockedBoard<BuyJellyPopup>(BuyJellyPopup::Path);
    if (!popup) return;
    // The first callback completes the purchase and gives the board back; the second gives up and
    // leads to the loss.
    popup->SetCallbackJelly(
        [this] {
            // Looked up again when the callback runs, since the attempt may have ended while the
            // popup was open.
            LevelSession* session = Session();
            auto* creation = World() ? World()->GetSystem<LevelCreationSystem>() : nullptr;
            if (!session || !creation) return;
            creation->SpawnRandomJellyOnTile();
            session->Goals.Rescue = JellyRescue::Bought;
            ClosePopupAndUnlockInput();
        },
        [this] { OpenLosePopup(); });
}

void GameScreen::OpenCoinsPopup() {
    // Opened without touching the board's lock, which stays as the caller left it.
    if (GameManager* manager = Dialogs()) manager->OnShowDialog<Popup>("Popups/BuyCoinsPopup");
}

void GameScreen::OnSettingsButtonPressed() {
    if (powerupBar) powerupBar->ReturnArmed();
    ShowOverLockedBoard<PausePopup>(PausePopup::Path);
}

// A dialog over the board takes the back key first (the dialog manager runs before the screen);
// an ended level has nothing to pause.
void GameScreen::Update(float) {
    platform::Input* input = platform::Engine::Current().input;
    if (!input || !input->BackPressed()) return;
    const LevelSession* session = Session();
    if (!session || session->IsOver() || session->Turn.DialogOpen) return;
    // Consumed only when the press really pauses the level; the earlier returns leave it
    // untouched.
    input->ConsumeBack();
    OnSettingsButtonPressed();
}

// Takes no life itself; quitting from the pause popup pays through PenalizePlayer.
void GameScreen::ExitGame() {
    if (GameManager* manager = Dialogs()) manager->OnLoadScene("Level");
}

}  // namespace chainfall
