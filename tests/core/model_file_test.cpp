// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/model_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "support/plain_user.h"
#include "support/system_message.h"
#include "support/temp_dir.h"
#include "support/unicode_names.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace trimwell {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TempDir;

// Tests the 792-byte model record: InitRecord's defaults for each type, RecordsEqual, and
// LoadModelFile and SaveModelFile with LoadResultText. The fixture gives each test a temporary
// folder. Write puts raw bytes at model.dv7 in it, overwriting on every call, and Valid gives the
// bytes of a fresh Heli record. Load reports size, magic and checksum failures and a missing file
// as a LoadResult, and on each of them leaves the record untouched. A folder, a denied read or a
// save into a missing folder throws FileError instead.
ModelRecord NewRecord(ModelType type) {
  ModelRecord record;
  InitRecord(record, type);
  return record;
}

// Gives the first count bytes of the record as a vector, for comparison with a literal.
Bytes Head(const ModelRecord& record, std::size_t count) {
  return Bytes(record.begin(), record.begin() + count);
}

TEST(InitRecordTest, BuildsTheDefaultsOfEachModelType) {
  const ModelRecord heli = NewRecord(ModelType::Heli);
  const ModelRecord aero = NewRecord(ModelType::Aero);
  // The two heads differ only at offset 10, the Model Type byte: 0 for Heli, 1 for Aero.
  EXPECT_EQ(Head(heli, 16),
            (Bytes{0x44, 0x56, 0x30, 0x37, 0x4E, 0x45, 0x57, 0, 0, 0, 0x00, 0x07, 4, 4, 4, 4}));
  EXPECT_EQ(Head(aero, 16),
            (Bytes{0x44, 0x56, 0x30, 0x37, 0x4E, 0x45, 0x57, 0, 0, 0, 0x01, 0x07, 4, 4, 4, 4}));
  EXPECT_EQ(ComputeChecksum(heli), 0x7C9CE4B1u);
  EXPECT_EQ(ComputeChecksum(aero), 0xF4D3C243u);
  // The checksum is stored little-endian at 788, so 0x7C9CE4B1 is written as B1 E4 9C 7C.
  EXPECT_EQ(Bytes(heli.begin() + 788, heli.end()), (Bytes{0xB1, 0xE4, 0x9C, 0x7C}));
  EXPECT_EQ(Bytes(aero.begin() + 788, aero.end()), (Bytes{0x43, 0xC2, 0xD3, 0xF4}));
}

TEST(InitRecordTest, WritesDefaultsThroughTheEncoder) {
  const ModelRecord heli = NewRecord(ModelType::Heli);
  // Fourteen two-byte fields, at 80, 82 and so on up to 106, all hold the same encoded default.
  for (int offset = 80; offset < 108; offset += 2) {
    EXPECT_EQ(heli[offset], 0xC8) << offset;
    EXPECT_EQ(heli[offset + 1], 0x00) << offset;
  }
  EXPECT_EQ(Bytes(heli.begin() + 186, heli.begin() + 193), (Bytes{0x9C, 0, 0, 0, 0, 0, 0x64}));
}

TEST(InitRecordTest, LeavesNoFillByteBehind) {
  // Any 0x55 left would mean a byte no default reached; InitRecord fills with 0x55 first.
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    const ModelRecord record = NewRecord(type);
    for (const FieldDescriptor& d : DataDictionary()) {
      if (d.IsHeader() || !d.AppliesTo(type)) continue;
      // Each field's default is read back through the decoder and compared exactly with the
      // table's default. Text is skipped after decoding because it has no number, and the checksum
      // is skipped because its bytes are computed rather than a default.
      const FieldValue value = GetFieldValue(record, d.offset, d.size, d.value_type);
      if (d.value_type == ValueType::Text || d.offset == kChecksumOffset) continue;
      EXPECT_EQ(value.ToNumber(), d.default_value) << d.name;
    }
  }
}

TEST(RecordsEqualTest, ComparesEveryByte) {
  const ModelRecord record = NewRecord(ModelType::Aero);
  EXPECT_TRUE(RecordsEqual(record, record));
  ModelRecord changed = record;
  // Bytes 791 and 0 are the last and first of the record, so both ends are compared.
  changed[791] ^= 1;
  EXPECT_FALSE(RecordsEqual(record, changed));
  changed = record;
  changed[0] ^= 1;
  EXPECT_FALSE(RecordsEqual(record, changed));
}

class ModelFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const Bytes& bytes) {
    const auto path = dir_ / "model.dv7";
    testing::WriteBytes(path, bytes);
    return path;
  }
  static Bytes Valid() {
    const ModelRecord record = NewRecord(ModelType::Heli);
    return Bytes(record.begin(), record.end());
  }

  TempDir dir_;
};

TEST_F(ModelFileTest, LoadReportsEachFailureByItsCode) {
  struct Case {
    const char* label;
    Bytes bytes;
    LoadResult result;
  };
  // Each bad input differs from a valid record in one way. Changing byte 0 also breaks the
  // checksum, yet MagicError is expected, so the magic is checked before the checksum; the short
  // and long inputs show that the size is checked first.
  Bytes lower_magic = Valid();
  lower_magic[0] = 'd';
  Bytes changed_body = Valid();
  changed_body[500] ^= 0x40;
  Bytes changed_checksum = Valid();
  changed_checksum[790] ^= 0x01;
  Bytes longer = Valid();
  longer.push_back(0);
  const Case cases[] = {
      {"empty", {}, LoadResult::SizeError},
      {"one byte short", Bytes(791, 0), LoadResult::SizeError},
      {"one byte long", longer, LoadResult::SizeError},
      {"zeros", Bytes(792, 0), LoadResult::MagicError},
      {"lower-case magic", lower_magic, LoadResult::MagicError},
      {"changed body byte", changed_body, LoadResult::ChecksumError},
      {"changed checksum byte", changed_checksum, LoadResult::ChecksumError},
      {"valid", Valid(), LoadResult::Loaded},
  };
  for (const Case& c : cases) {
    ModelRecord record;
    // The record is prefilled with 0x77, so any byte a failed load writes shows up against before.
    record.fill(0x77);
    const ModelRecord before = record;
    EXPECT_EQ(LoadModelFile(record, Write(c.bytes)), c.result) << c.label;
    if (c.result == LoadResult::Loaded) {
      EXPECT_EQ(Bytes(record.begin(), record.end()), c.bytes) << c.label;
    } else {
      EXPECT_EQ(record, before) << c.label << ": a failed load changed the record";
    }
  }
}

TEST_F(ModelFileTest, MissingFileAndFolders) {
  ModelRecord record{};
  EXPECT_EQ(LoadModelFile(record, dir_ / "absent.dv7"), LoadResult::NotFound);
  // A missing parent folder is also NotFound, not an exception, while a folder in place of the
  // file throws with the system's text.
  EXPECT_EQ(LoadModelFile(record, dir_ / "absent" / "x.bin"), LoadResult::NotFound);
  std::filesystem::create_directory(dir_ / "folder.dv7");
  EXPECT_THAT([&] { (void)LoadModelFile(record, dir_ / "folder.dv7"); },
              ::testing::ThrowsMessage<FileError>(testing::HasSystemMessage("Is a directory")));
}

#ifndef _WIN32
TEST_F(ModelFileTest, ANonRegularFileIsASizeErrorAtOnce) {
  // Reading a FIFO without a writer would wait for ever; a device has no size of its own.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.dv7").c_str(), 0600), 0);
  for (const std::filesystem::path& path :
       {dir_ / "fifo.dv7", std::filesystem::path("/dev/zero")}) {
    ModelRecord record{};
    // Both a FIFO with no writer and a device give SizeError, and the record stays as it was.
    EXPECT_EQ(LoadModelFile(record, path), LoadResult::SizeError) << path;
    EXPECT_EQ(record, ModelRecord{}) << path;
  }
}

TEST_F(ModelFileTest, AFileTheUserMayNotReadRaisesTheSystemMessage) {
  const auto path = Write(Valid());
  testing::PlainFileUser::Own(path);
  // Only write permission is left for the owner, so the plain user who owns the file can't read
  // it; the message must carry both the path and the system's text.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  ModelRecord record{};
  const testing::PlainFileUser user;
  EXPECT_THAT([&] { (void)LoadModelFile(record, path); },
              ::testing::ThrowsMessage<FileError>(::testing::AllOf(
                  ::testing::HasSubstr(path.string()), ::testing::HasSubstr("Permission denied"))));
  EXPECT_EQ(record, ModelRecord{});
}
#endif

TEST_F(ModelFileTest, FilesOfAnyNameSaveLoadAndReplace) {
  const ModelRecord heli = NewRecord(ModelType::Heli);
  const ModelRecord aero = NewRecord(ModelType::Aero);
  // Every name in kUnicodeNames is used for a folder and a file in it, so paths with such names
  // must survive save, load and replace.
  for (const char* name : testing::kUnicodeNames) {
    SCOPED_TRACE(name);
    const std::filesystem::path folder = dir_.path() / PathFromText(name);
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / PathFromText(std::string(name) + ".dv7");
    ModelRecord loaded{};
    SaveModelFile(heli, file);
    EXPECT_EQ(LoadModelFile(loaded, file), LoadResult::Loaded);
    EXPECT_EQ(loaded, heli);
    SaveModelFile(aero, file);
    EXPECT_EQ(LoadModelFile(loaded, file), LoadResult::Loaded);
    EXPECT_EQ(loaded, aero);
    // One entry after two saves shows that the second save replaced the file and left nothing else
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    const std::filesystem::path missing = folder / PathFromText(std::string(name) + "-2.dv7");
    // PathText must give back the name as written, which is the part after the folder and its
    // separator.
    EXPECT_EQ(PathText(missing).substr(PathText(folder).size() + 1), std::string(name) + "-2.dv7");
    EXPECT_EQ(LoadModelFile(loaded, missing), LoadResult::NotFound);
    EXPECT_EQ(LoadResultText(LoadResult::NotFound, PathText(missing)),
              "File not found: \"" + PathText(missing) + "\"");
    // Saving into the missing folder none throws, and the message must quote the name, ending in a
    // closing quote.
    EXPECT_THAT(
        [&] { SaveModelFile(heli, folder / "none" / PathFromText(name)); },
        ::testing::ThrowsMessage<FileError>(::testing::HasSubstr(std::string(name) + "\"")));
  }
}

TEST_F(ModelFileTest, LoadResultTexts) {
  EXPECT_EQ(LoadResultText(LoadResult::NotFound, "a/b.dv7"), "File not found: \"a/b.dv7\"");
  EXPECT_EQ(LoadResultText(LoadResult::SizeError, "x"), "File size error");
  EXPECT_EQ(LoadResultText(LoadResult::MagicError, "x"), "File magic error");
  EXPECT_EQ(LoadResultText(LoadResult::ChecksumError, "x"), "File checksum error");
  // Loaded has no text.
  EXPECT_EQ(LoadResultText(LoadResult::Loaded, "x"), "");
}

TEST_F(ModelFileTest, SavedRecordsLoadBackByteForByte) {
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    const ModelRecord record = NewRecord(type);
    const auto path = dir_ / "saved.bin";
    SaveModelFile(record, path);
    // The file holds the record's bytes and nothing more.
    EXPECT_EQ(testing::ReadBytes(path), Bytes(record.begin(), record.end()));
    ModelRecord loaded{};
    EXPECT_EQ(LoadModelFile(loaded, path), LoadResult::Loaded);
    EXPECT_TRUE(RecordsEqual(loaded, record));
  }
}

TEST_F(ModelFileTest, SaveWritesTheRecordAsItIs) {
  ModelRecord record = NewRecord(ModelType::Heli);
  record[100] ^= 0xFF;  // the checksum is now stale, and must stay so
  SaveModelFile(record, dir_ / "stale.dv7");
  ModelRecord loaded{};
  // Load then reports ChecksumError, and the file's bytes equal the changed record, so Save did
  // not recompute the checksum.
  EXPECT_EQ(LoadModelFile(loaded, dir_ / "stale.dv7"), LoadResult::ChecksumError);
  EXPECT_EQ(testing::ReadBytes(dir_ / "stale.dv7"), Bytes(record.begin(), record.end()));
}

TEST_F(ModelFileTest, SaveIntoAMissingFolderRaisesTheSystemMessage) {
  // Unlike a load, which reports a missing file as NotFound, a save into a missing folder throws.
  EXPECT_THAT(
      [&] { SaveModelFile(NewRecord(ModelType::Heli), dir_ / "no" / "x.dv7"); },
      ::testing::ThrowsMessage<FileError>(testing::HasSystemMessage("No such file or directory")));
}

}  // namespace
}  // namespace trimwell
