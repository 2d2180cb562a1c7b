#include "conversion/office_converter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

#include "conversion/convert_protocol.h"
#include "conversion/office_release.h"
#include "tests/conversion/converter_test_options.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::JoinCrLf;
using test::ReadFileBytes;
using test::TempDir;

const fs::path kFixtures = TESSALY_CONVERTER_FIXTURES;

std::string ExpectedFormText() {
  std::vector<std::string> lines;
  for (const char* line : {"推荐性国家标准项目建议书", "*项目名称", "电动汽车 Charging  接口", "*范围和主要",
                           "技术内容", "第一段：ＡＢＣ，全角。", "", "第三段", "*制修订", "1 制定  0 修订",
                           "采用国际标准", "ISO/IEC", "采用程度", "请选择", "  前导空格与尾随空格 ", "", "末行"}) {
    lines.push_back(Gbk(line));
  }
  return JoinCrLf(lines);
}

// The template text asked for beside the document, where these tests look for it.
fs::path TextBeside(const fs::path& document) { return document.string() + "100200.txt"; }

bool ProcessGone(pid_t id) {
  // Gone, or a zombie of a parent other than this test (it reaps its own children).
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  return text.empty() || text.find(") Z ") != std::string::npos;
}

// A killed process takes a moment to go once the signal is sent.
bool GoneSoon(pid_t id) {
  for (int waited_ms = 0; waited_ms < 5000 && !ProcessGone(id); waited_ms += 10) usleep(10'000);
  return ProcessGone(id);
}

class OfficeConverterTest : public ::testing::Test {
 protected:
  TempDir folder_;
  OfficeConverter converter_{test::ConverterTestOptions()};

  fs::path Place(const std::string& name, const fs::path& fixture) {
    return folder_.Write(name, ReadFileBytes(kFixtures / fixture));
  }
};

TEST_F(OfficeConverterTest, WritesTheTemplateTextOfARealWordFormAndLeavesTheDocumentAlone) {
  const fs::path document = Place("甲 #1 申请建议书.doc", "form.doc");
  const std::string original = ReadFileBytes(document);
  folder_.Write("甲 #1 申请建议书.doc100200.txt", "left over from an earlier run");
  ASSERT_TRUE(converter_.Start());

  EXPECT_EQ(converter_.ConvertDocument(document, TextBeside(document)), std::nullopt);
  EXPECT_EQ(ReadFileBytes(fs::path(document.string() + "100200.txt")), ExpectedFormText());
  EXPECT_EQ(ReadFileBytes(document), original);
  // No lock file, scratch file or other trace beside the document.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), {}), 2);

  // The same engine converts the next document.
  const int helper = converter_.HelperId();
  const fs::path second = Place("乙建议书.doc", "form.doc");
  EXPECT_EQ(converter_.ConvertDocument(second, TextBeside(second)), std::nullopt);
  EXPECT_EQ(converter_.HelperId(), helper);
  converter_.Quit();
  EXPECT_EQ(converter_.HelperId(), 0);
  EXPECT_TRUE(ProcessGone(helper));
}

// Lines as the page shows them, however short: one character a line in the narrowest
// cell, two in the next, a manual break among one-character lines, English wrapped at
// each blank with the blank kept at the line's end; check boxes where the page puts them,
// last on a line or first.
TEST_F(OfficeConverterTest, CutsEveryLineWhereThePageEndsIt) {
  const fs::path document = Place("narrow.doc", "narrow_cells.doc");
  ASSERT_EQ(converter_.ConvertDocument(document, TextBeside(document)), std::nullopt);
  std::vector<std::string> lines;
  for (const char* line :
       {"申",       "请",      "单",      "位",     "名",   "称",   "值",  // 0.62 cm
        "申请",     "单位",    "名称",    "值",                            // 1.0 cm
        "申",       "请",      "单",      "位",     "名",   "称",   "值",  // 0.62 cm, manual break after 请
        "ab ",      "cd ",     "ef ",     "gh",     "值",                  // 0.9 cm
        "项目类型", "1制",     "定0",     "修订0",  "整合", "修订", "尾",  // boxes without blanks
        "项目类型", "1 制定 ", "0 修订 ", "0 整合", "尾",                  // boxes after blanks
        ""}) {
    lines.push_back(Gbk(line));
  }
  EXPECT_EQ(ReadFileBytes(TextBeside(document)), JoinCrLf(lines));
}

TEST_F(OfficeConverterTest, BadDocumentsFailAloneWithTheirReason) {
  const std::string form = ReadFileBytes(kFixtures / "form.doc");
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // nullopt: the file does not exist
    ConversionReason reason;
  };
  const ConversionReason kNotWord = ConversionReason::kNotWordDocument;
  const std::vector<Case> cases = {
      {"locked.doc", ReadFileBytes(kFixtures / "locked.doc"), ConversionReason::kCannotLoad},
      {"truncated.doc", form.substr(0, form.size() / 3), kNotWord},
      {"signature-only.doc", form.substr(0, 8) + std::string(600, '\x55'), kNotWord},
      {"empty.doc", std::string(), kNotWord},
      {"text.doc", Gbk("推荐性国家标准项目建议书\r\n*项目名称\r\n"), kNotWord},
      {"rich.doc", std::string("{\\rtf1\\ansi {\\b hello}}"), kNotWord},
      {"missing.doc", std::nullopt, ConversionReason::kNoSuchFile},
  };
  ASSERT_TRUE(converter_.Start());
  const int helper = converter_.HelperId();
  for (const auto& c : cases) {
    const fs::path document = folder_.Path() / c.name;
    if (c.bytes) folder_.Write(c.name, *c.bytes);
    folder_.Write(c.name + "100200.txt", "stale");
    EXPECT_EQ(converter_.ConvertDocument(document, TextBeside(document)), (ConversionProblem{c.reason, document}))
        << c.name;
    EXPECT_FALSE(fs::exists(document.string() + "100200.txt")) << c.name;
    if (c.bytes) {
      EXPECT_EQ(ReadFileBytes(document), *c.bytes) << c.name;
    }
  }
  // Bad documents never cost the engine.
  EXPECT_EQ(converter_.HelperId(), helper);
  const fs::path good = Place("good.doc", "form.doc");
  EXPECT_EQ(converter_.ConvertDocument(good, TextBeside(good)), std::nullopt);
}

TEST_F(OfficeConverterTest, AKilledHelperIsReplacedForTheNextDocument) {
  ASSERT_TRUE(converter_.Start());
  const int killed = converter_.HelperId();
  ASSERT_EQ(kill(killed, SIGKILL), 0);
  // Wait, without reaping it, until the whole helper has ended.
  siginfo_t ended{};
  while (waitid(P_PID, static_cast<id_t>(killed), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0)
    usleep(10'000);

  const fs::path document = Place("a.doc", "form.doc");
  EXPECT_EQ(converter_.ConvertDocument(document, TextBeside(document)), std::nullopt);
  EXPECT_EQ(ReadFileBytes(document.string() + "100200.txt"), ExpectedFormText());
  EXPECT_NE(converter_.HelperId(), killed);
  EXPECT_TRUE(ProcessGone(killed));
}

TEST(OfficeConverterStart, FailsWhenTheHelperOrTheEngineIsMissing) {
  TempDir folder;
  auto no_helper = test::ConverterTestOptions();
  no_helper.helper = folder.Path() / "tessaly-convert-helper";
  auto no_engine = test::ConverterTestOptions();
  no_engine.program_folder = folder.Path();
  const std::pair<OfficeConverterOptions, ConverterStartFailure> cases[] = {
      {no_helper, HelperMissing{no_helper.helper, ENOENT}}, {no_engine, EngineMissing{folder.Path()}}};
  for (const auto& [options, failure] : cases) {
    OfficeConverter converter(options);
    EXPECT_FALSE(converter.Start());
    EXPECT_EQ(converter.StartFailure(), failure);
    EXPECT_EQ(converter.HelperId(), 0);
    const fs::path document = folder.Write("a.doc", ReadFileBytes(kFixtures / "form.doc"));
    EXPECT_EQ(converter.ConvertDocument(document, TextBeside(document)),
              (ConversionProblem{ConversionReason::kNotStarted, document}));
    converter.Quit();
  }
}

// A shared profile that is not the user's alone could hold another user's macros or
// links: the converter starts on a fresh profile of its own instead, says why, and
// leaves the refused one as it was.
TEST(OfficeConverterStart, FallsBackToAPrivateProfileWhenTheSharedOneCannotBeUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& profile, const fs::path& elsewhere)> plant;
    FolderFault fault;
  };
  const Case cases[] = {
      {"a file", [](const fs::path& profile, const fs::path&) { std::ofstream(profile) << "x"; },
       FolderFault::kNotFolder},
      {"a link",
       [](const fs::path& profile, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, profile); },
       FolderFault::kSymbolicLink},
      {"a folder others may write in",
       [](const fs::path& profile, const fs::path&) {
         fs::create_directory(profile);
         fs::permissions(profile, fs::perms::all);
       },
       FolderFault::kWritableByOthers},
  };
  for (const auto& plant : cases) {
    SCOPED_TRACE(plant.name);
    TempDir folder;
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    plant.plant(folder.Path() / "profile", elsewhere);
    auto options = test::ConverterTestOptions();
    options.profile_folder = PrivateFolderPath{folder.Path(), "profile"};
    OfficeConverter converter(options);
    ASSERT_TRUE(converter.Start());
    // An office read on the public route says so besides.
    auto notices = converter.TakeNotices();
    std::erase_if(notices,
                  [](const ConverterNotice& notice) { return std::holds_alternative<OfficeOnPublicRoute>(notice); });
    const ConverterNotice refused = ProfileRefused{folder.Path() / "profile", plant.fault, {}};
    EXPECT_EQ(notices, std::vector<ConverterNotice>{refused});
    const fs::path document = folder.Write("a.doc", ReadFileBytes(kFixtures / "form.doc"));
    EXPECT_EQ(converter.ConvertDocument(document, TextBeside(document)), std::nullopt);
    converter.Quit();
    EXPECT_TRUE(fs::is_empty(elsewhere));
  }
}

// Stand-in helpers written as shell scripts show how the converter handles a helper that
// hangs or dies in the middle of a document.
class MisbehavingHelperTest : public ::testing::Test {
 protected:
  TempDir folder_;

  OfficeConverter Converter(const std::string& script) {
    const fs::path helper = folder_.Write("helper.sh", "#!/bin/sh\n" + script);
    fs::permissions(helper, fs::perms::owner_all);
    auto options = test::ConverterTestOptions();
    options.helper = helper;
    options.convert_timeout = std::chrono::milliseconds(300);
    return OfficeConverter(options);
  }
  std::filesystem::path Document() { return folder_.Write("a.doc", "x"); }
};

// What a helper of this contract's version says once its engine runs.
const std::string kReadyLine = convert_protocol::FormatReady({convert_protocol::kVersion, false});

TEST_F(MisbehavingHelperTest, AHungConversionIsCutWithEverythingTheHelperStarted) {
  const fs::path started = folder_.Path() / "started";
  // The child is started before "ready", so it runs whenever the conversion is cut.
  auto converter =
      Converter("sleep 600 &\necho $! >" + started.string() + "\necho " + kReadyLine + "\nread request\nwait\n");
  ASSERT_TRUE(converter.Start());
  const int helper = converter.HelperId();

  EXPECT_EQ(converter.ConvertDocument(Document(), folder_.Path() / "a.txt")->reason, ConversionReason::kTimeout);
  EXPECT_EQ(converter.HelperId(), 0);
  EXPECT_EQ(waitpid(helper, nullptr, WNOHANG), -1);  // already reaped: no zombie
  EXPECT_TRUE(GoneSoon(std::stoi(ReadFileBytes(started))));
}

// An installed office whose engine does not start is never reported as missing.
TEST_F(MisbehavingHelperTest, AnEngineThatDoesNotStartIsReportedWithTheOfficeReleaseAndTheReason) {
  auto converter = Converter("echo error engine-pipe\n");
  EXPECT_FALSE(converter.Start());
  EXPECT_EQ(converter.StartFailure(),
            ConverterStartFailure(EngineFailed{OfficeRelease(OfficeProgramFolder()), EngineFault::kPipeFailed, {}}));
}

// A helper left from another release of Tessaly speaks another contract, or none: it is
// refused at once, named with both versions, and not started again on another profile.
TEST_F(MisbehavingHelperTest, AHelperOfAnotherVersionIsRefusedWithBothVersions) {
  const fs::path starts = folder_.Path() / "starts";
  const convert_protocol::Ready cases[] = {{1, false}, {3, true}, {std::nullopt, false}, {std::nullopt, true}};
  for (const auto& ready : cases) {
    fs::remove(starts);
    auto converter = Converter("echo $$ >>" + starts.string() + "\necho " + convert_protocol::FormatReady(ready) +
                               "\nread request\n");
    EXPECT_FALSE(converter.Start());
    EXPECT_EQ(converter.StartFailure(),
              ConverterStartFailure(HelperVersionRefused{folder_.Path() / "helper.sh", ready.version}));
    EXPECT_EQ(converter.HelperId(), 0);
    const std::string started = ReadFileBytes(starts);
    EXPECT_EQ(std::count(started.begin(), started.end(), '\n'), 1);
  }
}

TEST_F(MisbehavingHelperTest, AHelperDyingMidDocumentFailsOnlyThatDocument) {
  const fs::path starts = folder_.Path() / "starts";
  auto converter = Converter("echo $$ >>" + starts.string() + "\necho " + kReadyLine + "\nread request\nexit 3\n");
  ASSERT_TRUE(converter.Start());

  EXPECT_EQ(converter.ConvertDocument(Document(), folder_.Path() / "a.txt")->reason, ConversionReason::kHelperDied);
  EXPECT_EQ(converter.HelperId(), 0);
  // The next document starts a new helper.
  EXPECT_EQ(converter.ConvertDocument(Document(), folder_.Path() / "a.txt")->reason, ConversionReason::kHelperDied);
  const std::string started = ReadFileBytes(starts);
  EXPECT_EQ(std::count(started.begin(), started.end(), '\n'), 2);
}

// Two converters at once, as a run's further ones or two runs', never start their
// helpers on one kept profile; a profile is free again once its helper has quit.
TEST_F(MisbehavingHelperTest, ConvertersAtOnceNeverShareAKeptProfile) {
  const fs::path profiles = folder_.Path() / "profiles";
  const fs::path helper = folder_.Write(
      "helper.sh", "#!/bin/sh\necho \"$2\" >>" + profiles.string() + "\necho " +
                       convert_protocol::FormatReady({convert_protocol::kVersion, false}) + "\nread request\n");
  fs::permissions(helper, fs::perms::owner_all);
  auto options = test::ConverterTestOptions();
  options.helper = helper;
  options.profile_folder = PrivateFolderPath{folder_.Path(), "profile"};
  const auto kept = KeptProfiles(*options.profile_folder);
  ASSERT_EQ(kept.size(), kMostConversionJobs);

  OfficeConverter first(options);
  OfficeConverter second(options);
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(second.Start());
  first.Quit();
  OfficeConverter third(options);
  ASSERT_TRUE(third.Start());
  EXPECT_EQ(ReadFileBytes(profiles),
            kept[0].Full().string() + "\n" + kept[1].Full().string() + "\n" + kept[0].Full().string() + "\n");
}

// A start cut short from another thread ends at once, with the helper and without
// trying a fresh profile after it.
TEST_F(MisbehavingHelperTest, AStartCutShortEndsAtOnceWithItsHelper) {
  const fs::path started = folder_.Path() / "started";
  auto converter = Converter("echo $$ >>" + started.string() + "\nexec sleep 600\n");
  // Cut once the helper has written its whole line: the file exists a moment before.
  const auto helper_running = [&] { return fs::exists(started) && ReadFileBytes(started).ends_with('\n'); };
  std::thread cutter([&] {
    while (!helper_running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    converter.CutShort();
  });
  EXPECT_FALSE(converter.Start());
  cutter.join();
  const std::string ids = ReadFileBytes(started);
  ASSERT_EQ(std::count(ids.begin(), ids.end(), '\n'), 1);
  EXPECT_TRUE(GoneSoon(std::stoi(ids)));
}

}  // namespace
}  // namespace tessaly
