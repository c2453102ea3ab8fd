/*
 * Checks the two 80-character title rows by setting the globals they are built from, building them
 * and comparing each with a row laid out independently by TitleRow. No configuration or nodelist
 * is read.
 */
#include "shell/title_rows.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "nodelist/node_index.h"
#include "screens/address_screen.h"
#include "shell/shell_test_fixture.h"

namespace {

class TitleRowsTest : public ::testing::Test {
 protected:
  // The globals outlive a test, so each test starts from these values, whatever the one before it
  // changed.
  void SetUp() override {
    NodelistAvailable = true;
    NodelistFile = "NODELIST/NODELIST.350";
    strcpy(TargetAddress.text, "2:2490/100");
  }
};

TEST_F(TitleRowsTest, FieldsInTheirColumns) {
  BuildTitleRows();
  EXPECT_EQ(strlen(NodelistTitle), 80u);
  EXPECT_EQ(strlen(BoxListTitle), 80u);
  EXPECT_EQ(std::string(NodelistTitle), TitleRow("NODELIST/NODELIST.350", "2:2490/100"));
  EXPECT_EQ(std::string(BoxListTitle), TitleRow("Fido-Adressen, Boxnamen und Filelisten", "2:2490/100"));
}

TEST_F(TitleRowsTest, NoNodelistLeavesItsFieldBlank) {
  // NodelistFile keeps its name here, so the blank field can come only from the flag.
  NodelistAvailable = false;
  BuildTitleRows();
  EXPECT_EQ(std::string(NodelistTitle), TitleRow("", "2:2490/100"));
}

TEST_F(TitleRowsTest, LongTextsAreCutAtTheirFields) {
  NodelistFile = "/srv/fidonet/nodelists/weekly/distribution/NODELIST.350";  // 56 characters
  strcpy(TargetAddress.text, "-32768:-32768/-32768");
  BuildTitleRows();
  EXPECT_EQ(strlen(NodelistTitle), 80u);
  // TitleRow doesn't cut, so the expected texts are passed already cut: 52 characters of the path,
  // 15 of the 20 in the address.
  EXPECT_EQ(std::string(NodelistTitle), TitleRow(NodelistFile.substr(0, 52), "-32768:-32768/-"));
  EXPECT_EQ(std::string(BoxListTitle).substr(65), "-32768:-32768/-");
}

TEST_F(TitleRowsTest, AShorterAddressLeavesNothingOfTheLongerOne) {
  strcpy(TargetAddress.text, "32767:32767/3276");
  BuildTitleRows();
  // Five characters replace fifteen; the other ten columns must turn blank without rebuilding the
  // rows.
  SetTitleAddress("1:2/3");
  EXPECT_EQ(std::string(NodelistTitle), TitleRow("NODELIST/NODELIST.350", "1:2/3"));
  EXPECT_EQ(std::string(BoxListTitle), TitleRow("Fido-Adressen, Boxnamen und Filelisten", "1:2/3"));
}

}  // namespace
