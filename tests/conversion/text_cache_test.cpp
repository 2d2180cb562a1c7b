/*
 * Exercises the on-disk cache of converted texts and the version string that tells when such texts
 * are out of date. The cache tests work on real files: they store a text through one cache object,
 * tamper with the entry's file, its timestamps or its folder directly, and then look at what a
 * lookup, a trim or a new cache object makes of it. Cache objects made by the fixture share one
 * folder below the test's temporary directory, so separate objects can see each other's entries.
 * The last test changes a made-up office, helper and font folder step by step.
 */
#include "conversion/text_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "conversion/text_version.h"
#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using State = CachedText::State;

// The two keys differ only in the middle argument, so a lookup that mixes them up ignores that
// part.
const std::string kKey = TextCacheKey(3, std::string(64, 'a'), "office 7.4");
const std::string kOtherKey = TextCacheKey(3, std::string(64, 'b'), "office 7.4");

class TextCacheTest : public ::testing::Test {
 protected:
  TextCache Cache(std::uintmax_t most_bytes = kTextCacheBytes) const {
    return TextCache(PrivateFolderPath{dir.Path(), "cache/texts"}, most_bytes);
  }
  // An entry's file name is the key itself, which lets the tests reach the file behind the cache's
  // back.
  fs::path Entry(const std::string& key) const { return dir.Path() / "cache/texts" / key; }

  TempDir dir;
};

TEST_F(TextCacheTest, KeepsATextUnderItsKeyAlone) {
  TextCache cache = Cache();
  EXPECT_EQ(cache.Find(kKey).state, State::kMissing);
  cache.Keep(kKey, "推荐\r\n第二行\r\n");
  const CachedText found = cache.Find(kKey);
  EXPECT_EQ(found.state, State::kFound);
  EXPECT_EQ(found.text, "推荐\r\n第二行\r\n");
  EXPECT_EQ(cache.Find(kOtherKey).state, State::kMissing);
  // The mask leaves out set-id and sticky bits, which a folder may inherit, and compares just the
  // nine access bits with 0700.
  EXPECT_EQ(fs::status(dir.Path() / "cache/texts").permissions() & fs::perms::all, fs::perms::owner_all);
}

// What makes the key: the document's content and everything that shapes its text.
TEST_F(TextCacheTest, TheKeyChangesWithTheContentAndTheTextVersion) {
  // A set drops duplicates, so four keys remain only if changing each of the three arguments alone
  // changes the key.
  const std::set<std::string> keys = {kKey, TextCacheKey(4, std::string(64, 'a'), "office 7.4"),
                                      TextCacheKey(3, std::string(64, 'c'), "office 7.4"),
                                      TextCacheKey(3, std::string(64, 'a'), "office 25.2")};
  EXPECT_EQ(keys.size(), 4U);
}

// An entry that is not whole or not this key's is never taken for the text; keeping the
// text again mends it.
TEST_F(TextCacheTest, ADamagedEntryIsNeverTakenAndKeepingMendsIt) {
  const std::string text = "推荐\r\n项目名称\r\n";
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damages = {
      {"cut short", [](const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) - 1); }},
      {"empty", [](const fs::path& entry) { fs::resize_file(entry, 0); }},
      {"a byte changed",
       [](const fs::path& entry) {
         std::string bytes = ReadFileBytes(entry);
         // Flipping one bit keeps the length, so a check of the size alone would miss this damage.
         bytes.back() = static_cast<char>(bytes.back() ^ 1);
         std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"another key's entry",
       [this, &text](const fs::path& entry) {
         // The text is the same and the entry is whole; only the key it was stored under is wrong.
         Cache().Keep(kOtherKey, text);
         fs::rename(Entry(kOtherKey), entry);
       }},
      {"a link to a whole entry",
       [this, &text](const fs::path& entry) {
         Cache().Keep(kOtherKey, text);
         // A symbolic link cannot be created over an existing file, so the entry has to go first.
         fs::remove(entry);
         fs::create_symlink(Entry(kOtherKey), entry);
       }},
  };
  for (const auto& [damage, apply] : damages) {
    SCOPED_TRACE(damage);
    TextCache cache = Cache();
    cache.Keep(kKey, text);
    apply(Entry(kKey));
    EXPECT_EQ(cache.Find(kKey).state, State::kDamaged);
    fs::remove(Entry(kKey));
    cache.Keep(kKey, text);
    EXPECT_EQ(cache.Find(kKey).text, text);
  }
}

// Beyond its bound the folder loses the entries used longest ago, and the parts of
// writers that died; a text found counts as used.
TEST_F(TextCacheTest, TrimmingRemovesTheLeastRecentlyUsedFirst) {
  const std::string text(1000, 'x');
  std::vector<std::string> keys;
  for (char digit = '0'; digit < '4'; ++digit) keys.push_back(TextCacheKey(1, std::string(64, digit), "v"));
  // The bound is 3 * (1000 + 200) = 3600 bytes. Three entries fit as long as each adds at most 200
  // bytes to its text, while four hold at least 4000 bytes and force a removal.
  TextCache cache = Cache(3 * (text.size() + 200));
  const auto now = fs::file_time_type::clock::now();
  for (std::size_t age = 0; age < keys.size(); ++age) {
    cache.Keep(keys[age], text);
    // Explicit times make the order certain: keys 0 to 3 were last used 10, 9, 8 and 7 hours ago.
    fs::last_write_time(Entry(keys[age]), now - std::chrono::hours(10 - static_cast<int>(age)));
  }
  const fs::path dead_part = dir.Write("cache/texts/.part-" + keys[0] + "-dead01", "x");
  fs::last_write_time(dead_part, now - std::chrono::hours(2));
  // Same kind of name as the dead part but just written: age alone tells a dead writer's part from
  // one still in use.
  const fs::path live_part = dir.Write("cache/texts/.part-" + keys[0] + "-live01", "x");
  // This lookup must renew the entry's time. Key 1, at 9 hours, then becomes the oldest and is the
  // one that trimming removes.
  ASSERT_EQ(cache.Find(keys[0]).state, State::kFound);  // the oldest, used now

  cache.Trim();
  EXPECT_TRUE(fs::exists(Entry(keys[0])));
  EXPECT_FALSE(fs::exists(Entry(keys[1])));
  EXPECT_TRUE(fs::exists(Entry(keys[2])));
  EXPECT_TRUE(fs::exists(Entry(keys[3])));
  EXPECT_FALSE(fs::exists(dead_part));
  EXPECT_TRUE(fs::exists(live_part));
}

// Runs at the same time, each with its own cache object, replacing and reading the same
// entries: what they find is always one whole text.
TEST_F(TextCacheTest, RunsAtTheSameTimeFindOnlyWholeTexts) {
  std::vector<std::string> texts;
  // Each text repeats a single letter, so a mixture of two writers' bytes, or a shortened text,
  // equals none of the four.
  for (char fill = 'a'; fill < 'e'; ++fill) texts.push_back(std::string(200'000, fill));
  std::atomic<int> found = 0;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> runs;
  runs.reserve(texts.size());
  for (const auto& text : texts) {
    runs.emplace_back([&, text] {
      TextCache cache = Cache();
      for (int round = 0; round < 50; ++round) {
        cache.Keep(kKey, text);
        const CachedText seen = cache.Find(kKey);
        if (seen.state == State::kFound) ++found;
        // A missing or damaged entry counts as wrong too, because the thread has just stored one
        // and no step here removes it.
        if (seen.state != State::kFound || std::ranges::find(texts, seen.text) == texts.end()) ++wrong;
      }
    });
  }
  for (auto& run : runs) run.join();
  EXPECT_EQ(wrong, 0);
  // Four threads of 50 rounds each make 200 lookups, and all must succeed.
  EXPECT_EQ(found, 200);
}

TEST_F(TextCacheTest, AFolderOthersMayWriteInIsRefused) {
  fs::create_directories(dir.Path() / "cache/texts");
  fs::permissions(dir.Path() / "cache/texts", fs::perms::all);
  // The refusal comes from the constructor, before any text could be read or stored.
  EXPECT_THROW(Cache(), UnsafeFolder);
}

// Each thing that shapes a template text, changed, gives another text version; nothing
// changed, the same.
TEST(TextVersionTest, ChangesWithTheOfficeTheHelperAndTheFonts) {
  const TempDir dir;
  const fs::path program = dir.Path() / "office/program";
  dir.Write("office/program/bootstraprc", "[Bootstrap]\nProductKey=LibreOffice 7.4\n");
  dir.Write("office/program/libmergedlo.so", "engine");
  dir.Write("helper", "helper");
  dir.Write("fonts/truetype/a.ttf", "font a");
  // The fonts lie one level below the folder named here, so subfolders have to be searched as
  // well.
  const TextVersionSources sources{dir.Path() / "helper", program, {dir.Path() / "fonts"}};
  // The changes are applied in order and not undone, so each one builds on the state the previous
  // one left.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"office release", [&] { dir.Write("office/program/bootstraprc", "ProductKey=LibreOffice 25.2\n"); }},
      {"office update", [&] { dir.Write("office/program/libmergedlo.so", "engine, updated"); }},
      {"helper", [&] { dir.Write("helper", "helper, rebuilt"); }},
      {"font installed", [&] { dir.Write("fonts/truetype/b.ttf", "font b"); }},
      {"font removed", [&] { fs::remove(dir.Path() / "fonts/truetype/a.ttf"); }},
  };
  std::set<std::string> versions{TextVersionOf(sources)};
  EXPECT_EQ(TextVersionOf(sources), *versions.begin());
  for (const auto& [change, apply] : changes) {
    SCOPED_TRACE(change);
    apply();
    // Insertion succeeds only for a version not seen before, so each is compared with all earlier
    // ones and not just the last.
    EXPECT_TRUE(versions.insert(TextVersionOf(sources)).second);
  }
}

}  // namespace
}  // namespace tessaly
