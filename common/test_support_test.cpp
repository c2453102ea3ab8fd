#include "common/test_support.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(TestSupport, TempDirIsRemovedWithItsContent) {
  std::string path;
  {
    TempDir dir;
    path = dir.path;
    ASSERT_TRUE(FileExists(path));
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    WriteFileBytes(dir.File("sub/file"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileBytes(dir.File("sub/file")), std::string("a\0b", 3));
  }
  EXPECT_FALSE(FileExists(path));
}

TEST(TestSupport, ModifiedTimeIsSet) {
  TempDir dir;
  WriteFileBytes(dir.File("f"), "x");
  SetModifiedTime(dir.File("f"), 1234567890);
  struct stat st;
  ASSERT_EQ(stat(dir.File("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1234567890);
}

TEST(TestSupport, SourceAndSamplePaths) {
  EXPECT_NE(SourcePath("common/test_support.h"), "");
  EXPECT_EQ(SourcePath("common/no_such_file.h"), "");
  EXPECT_EQ(SamplePath("no/such/sample"), "");
  EXPECT_EQ(ReadFileBytes("/nonexistent/file"), "");
}
