// The balance ledger: every way the balance changes (a word, a hint, an extra word, a purchase, a
// rewarded video, a wheel prize) under every fault of its saving (player.json refused, a full disk,
// a folder at its temporary name, a busy store, a store that cannot be written, and a stop at each
// of its durable writes), then a restart. The restarted balance is what was earned and spent as the
// restarted game shows it: never more, never less.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Utils/SavedLevel.h"
#include "engine/platform/files.h"
#include "engine/platform/saved.h"
#include "screens/WheelOfFortune.h"
#include "services/InAppManager.h"
#include "tests/game/play/game_scene_fixture.h"
#include "tests/support/taps.h"

namespace {

using game_testing::kLevel0;
namespace fs = std::filesystem;

enum class Change { word, hint, extraWord, purchase, video, wheelPrize };
enum class Fault { refused, fullDisk, folderAtTemporary, busyStore, unwritableStore, stopAtEachWrite };

constexpr Change kChanges[] = {Change::word,     Change::hint,  Change::extraWord,
                               Change::purchase, Change::video, Change::wheelPrize};

const char* nameOf(Change c) {
  const char* names[] = {"word", "hint", "extra word", "purchase", "video", "wheel prize"};
  return names[static_cast<int>(c)];
}

// Store sets belong to the change: the saved level holds what it bought or found.
bool savedWithTheLevel(Change c) { return c == Change::word || c == Change::hint || c == Change::extraWord; }

// What a restarted game shows of the change: its saved level, counter and balance.
struct Restarted {
  int32_t balance = 0;
  bool word = false, extraWord = false, hint = false;
};

class BalanceLedgerTest : public game_testing::GameSceneTest, public ::testing::WithParamInterface<Fault> {
 protected:
  // A data folder and store of the cell's own, and the first level started on them.
  void freshCell(const std::string& name) {
    engine::Engine::get().reset();
    cell_ = root / name;
    fs::create_directories(cell_ / "data");
    ASSERT_TRUE(engine::Files::get().setWritablePath((cell_ / "data").string()));
    ASSERT_TRUE(engine::KeyValueStore::get().open((cell_ / "store.sqlite").string()));
    Player::resetForTests();
    ASSERT_TRUE(start() && screen()->isPlaying());
    ASSERT_EQ(screen()->level.levelId, kLevel0);
    ASSERT_EQ(credit(), 125);
  }

  // Makes the change; its amount (the wheel's prize is drawn).
  int32_t make(Change c) {
    switch (c) {
      case Change::word:
        screen()->checkWord(U"HAT");
        return 1;
      case Change::extraWord:
        screen()->checkWord(U"AT");
        return 1;
      case Change::hint:
        screen()->onHint();
        return -GameScene::kHintCost;
      case Change::purchase:
        InAppManager::grant("coin_5");
        return 500;
      case Change::video:
        screen()->onVideoReward();
        return GameScene::kVideoReward;
      case Change::wheelPrize: {
        WheelOfFortune* wheel = WheelOfFortune::create();
        screen()->addChild(wheel, 1000);
        wheel->endSpin(0);
        test_support::tapCentre(wheel->getChildByName("spinButton"));
        return wheel->prize;
      }
    }
    return 0;
  }

  void inject(Fault f) {
    if (f == Fault::refused) {
      engine::fileCalls().open = [](const char* path, int flags, unsigned mode) {
        if (std::string_view(path).ends_with(".tmp")) return errno = EACCES, -1;
        return engine::defaultFileCalls().open(path, flags, mode);
      };
    } else if (f == Fault::fullDisk) {
      engine::fileCalls().write = [](int, const void*, size_t) { return errno = ENOSPC, -1L; };
    } else if (f == Fault::folderAtTemporary) {
      fs::create_directories(cell_ / "data/player.json.tmp/inside");
    } else if (f == Fault::busyStore) {
      ASSERT_EQ(sqlite3_open((cell_ / "store.sqlite").c_str(), &other_), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else if (f == Fault::unwritableStore) {
      engine::KeyValueStore::get().close();
    }
  }

  void lift() {
    engine::fileCalls() = engine::defaultFileCalls();
    fs::remove_all(cell_ / "data/player.json.tmp");
    if (other_) {
      sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other_);
      other_ = nullptr;
    }
  }

  // A new process on the folder at dir (its data/ and store.sqlite).
  static Restarted restart(const fs::path& dir) {
    engine::Engine::get().reset();
    engine::Files::get().setWritablePath((dir / "data").string());
    engine::KeyValueStore::get().open((dir / "store.sqlite").string());
    Player::resetForTests();
    Restarted r;
    r.balance = credit();
    std::optional<SavedLevel> saved = SavedLevel::parse(savedState());
    if (!saved) return r;
    auto has = [](const std::vector<std::string>& list, const char* w) {
      return std::find(list.begin(), list.end(), w) != list.end();
    };
    r.word = has(saved->users, "HAT");
    r.extraWord = has(saved->whites, "AT");
    size_t shown = 0, traced = 0;
    for (const std::string& row : saved->writtens) shown += row.size();
    for (const std::string& word : saved->users) traced += word.size();
    r.hint = shown > traced;
    return r;
  }

  // The balance that what r shows was paid for; storeless is the change's amount when it was kept.
  static int32_t earned(const Restarted& r, int32_t storeless) {
    return 125 + r.word + r.extraWord - (r.hint ? GameScene::kHintCost : 0) + storeless;
  }

  fs::path cell_;
  sqlite3* other_ = nullptr;
};

TEST_P(BalanceLedgerTest, TheRestartedBalanceIsWhatWasEarnedAndSpent) {
  const Fault fault = GetParam();
  int n = 0;
  for (Change change : kChanges) {
    SCOPED_TRACE(nameOf(change));
    freshCell("cell" + std::to_string(n++));
    // Each durable write leaves on disk what a kill right after it leaves: a copy of the folder.
    std::vector<fs::path> stops;
    if (fault == Fault::stopAtEachWrite) {
      engine::saved::setListener([&] {
        fs::path copy = cell_.string() + "-stop" + std::to_string(stops.size());
        fs::create_directories(copy);
        for (const char* name : {"data", "store.sqlite", "store.sqlite-wal"})
          if (fs::exists(cell_ / name)) fs::copy(cell_ / name, copy / name, fs::copy_options::recursive);
        stops.push_back(copy);
      });
    }
    inject(fault);
    int32_t amount = make(change);
    EXPECT_EQ(credit(), 125 + amount) << "the screen shows the change at once";
    lift();
    run(2 * game_testing::kFrame);  // the frame's retries
    engine::saved::setListener(nullptr);

    Restarted after = restart(cell_);
    bool keptWithTheLevel = fault != Fault::unwritableStore || !savedWithTheLevel(change);
    EXPECT_EQ(after.balance, 125 + (keptWithTheLevel ? amount : 0));
    EXPECT_EQ(after.balance, earned(after, savedWithTheLevel(change) ? 0 : amount));

    int32_t storelessSeen = 0;
    for (const fs::path& stop : stops) {
      SCOPED_TRACE(stop.filename().string());
      Restarted r = restart(stop);
      int32_t storeless = savedWithTheLevel(change) ? 0 : r.balance - 125;
      EXPECT_TRUE(storeless == 0 || storeless == amount) << "balance " << r.balance;
      EXPECT_GE(storeless, storelessSeen) << "a later stop lost what an earlier one kept";
      storelessSeen = storeless;
      EXPECT_EQ(r.balance, earned(r, storeless));
    }
    if (fault == Fault::stopAtEachWrite) {
      EXPECT_GE(stops.size(), 2u) << "the change and its file";
    }
  }
}

std::string faultName(const ::testing::TestParamInfo<Fault>& info) {
  const char* names[] = {"WriteRefused", "FullDisk",        "FolderAtTheTemporaryFile",
                         "BusyStore",    "UnwritableStore", "StopAtEachWrite"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, BalanceLedgerTest,
                         ::testing::Values(Fault::refused, Fault::fullDisk, Fault::folderAtTemporary,
                                           Fault::busyStore, Fault::unwritableStore, Fault::stopAtEachWrite),
                         faultName);

}  // namespace
