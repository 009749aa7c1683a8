// The byte scrambler and whole-file reads and writes, plain and scrambled, including a write that
// fails halfway and leaves the old file in place.
#include "Utils/rwfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "data_env.h"

namespace morvil::testing {
namespace {

using namespace std::string_literals;

class RwFileTest : public DataTest {};

TEST_F(RwFileTest, ScramblingTwiceGivesTheInputBack) {
  const std::string inputs[] = {""s, "a"s, "{\n    \"credit\": 125\n}"s, "\0\0\0\n\n\r\xff"s,
                                std::string(1000, 'x')};
  for (const auto& input : inputs) {
    std::string once = rwfile::encryptDecrypt(input);
    EXPECT_EQ(once.size(), input.size());
    if (!input.empty()) {
      EXPECT_NE(once, input);
    }
    EXPECT_EQ(rwfile::encryptDecrypt(once), input);
  }
}

// The bytes a player's player.json holds for a balance of 126: the key is fixed for good, or every
// saved balance would read as garbage.
TEST_F(RwFileTest, AKnownTextScramblesToTheBytesPlayersFilesHold) {
  EXPECT_EQ(rwfile::encryptDecrypt("{\n    \"credit\": 126\n}"),
            "\x2a\x5c\x72\x6d\x6c\x74\x73\x35\x20\x28\x28\x3d\x25\x74\x68\x6d\x7d\x66\x67\x5c\x2f");
}

TEST_F(RwFileTest, KeyHasSixUpperCaseLettersUsedInTurn) {
  // Scrambling zero bytes shows the key bytes themselves.
  std::string key = rwfile::encryptDecrypt(std::string(7, '\0'));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(key[i]))) << i;
  EXPECT_EQ(key[6], key[0]);
  std::string data = "ABCDEFG";
  std::string scrambled = rwfile::encryptDecrypt(data);
  for (size_t i = 0; i < data.size(); ++i)
    EXPECT_EQ(scrambled[i], static_cast<char>(data[i] ^ key[i % 6])) << i;
}

TEST_F(RwFileTest, MissingFileReadsEmptyEitherWay) {
  EXPECT_EQ(rwfile::readFile(dataFile("nothing.txt").string()), "");
  EXPECT_EQ(rwfile::readFileEncrypt(dataFile("nothing.txt").string()), "");
  EXPECT_EQ(rwfile::readFile(root.string()), "");  // a folder is not a file
  std::string fifo = dataFile("fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(rwfile::readFile(fifo), "");  // returns at once instead of waiting for a writer
}

TEST_F(RwFileTest, PlainWriteStoresTheBytesAsGiven) {
  std::string path = dataFile("plain.bin").string();
  const std::string content = "line\r\n\0tail"s;
  rwfile::writeFile(path, content);
  EXPECT_EQ(readWhole(path), content);
  EXPECT_EQ(rwfile::readFile(path), content);
}

TEST_F(RwFileTest, ScrambledWriteIsNotPlainAndReadsBack) {
  std::string path = dataFile("secret.json").string();
  rwfile::writeFileEncrypt(path, "{\"credit\": 1}");
  EXPECT_EQ(readWhole(path), rwfile::encryptDecrypt("{\"credit\": 1}"));
  EXPECT_EQ(rwfile::readFileEncrypt(path), "{\"credit\": 1}");
}

TEST_F(RwFileTest, EmptyContentCreatesAnEmptyFile) {
  std::string path = dataFile("empty.txt").string();
  rwfile::writeFile(path, "");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(RwFileTest, WriteReplacesTheOldFileAndLeavesNoTemporary) {
  std::string path = dataFile("file.txt").string();
  rwfile::writeFile(path, "a much longer first content");
  rwfile::writeFile(path, "short");
  EXPECT_EQ(readWhole(path), "short");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(RwFileTest, FailedWriteKeepsTheOldFile) {
  std::string path = dataFile("file.txt").string();
  rwfile::writeFile(path, "old");
  fs::create_directory(path + ".tmp");  // the temporary cannot be created
  rwfile::writeFile(path, "new");
  EXPECT_EQ(readWhole(path), "old");
}

TEST_F(RwFileTest, WriteIntoAMissingFolderDoesNothing) {
  std::string path = (root / "no" / "such" / "file.txt").string();
  rwfile::writeFile(path, "x");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace morvil::testing
