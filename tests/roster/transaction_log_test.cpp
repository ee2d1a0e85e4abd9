// SPDX-License-Identifier: MIT
#include "roster/transaction_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace gv::test {
namespace {

namespace fs = std::filesystem;

// Position changes, extensions and releases keep only the month and day of the date, so
// "10-07-1991" ends as "10-07". A free agent's line keeps the year, and a trade carries no date.
TEST(TransactionLogLines, EveryKindReadsAsTheNewsletterPrintsIt) {
  struct Case {
    std::string line, expected;
  };
  const std::vector<Case> cases = {
      {PositionChangeLine("JOE EXAMPLE         ", "RES", "QB", "Harbor Hawks", "10-07-1991"),
       "JOE EXAMPLE moved from RES to QB by Harbor Hawks 10-07"},
      {ExtensionLine("JOE EXAMPLE", 2, "Harbor Hawks", "10-07-1991"),
       "JOE EXAMPLE signed to guaranteed 2 year contract by Harbor Hawks 10-07"},
      {ReleaseLine("JOE EXAMPLE   ", "Harbor Hawks", "10-07-1991"),
       "JOE EXAMPLE released by Harbor Hawks 10-07"},
      {FreeAgentLine("JOE EXAMPLE *", "Harbor Hawks", "10-07-1991"),
       "JOE EXAMPLE * signed as free agent by Harbor Hawks 10-07-1991"},
      {TradeLine("JOE EXAMPLE", "Harbor Hawks", "Mesa Rams"),
       "JOE EXAMPLE traded by Harbor Hawks to Mesa Rams"},
      // Leading blanks of a name stay; only the trailing ones go.
      {ReleaseLine("  Al Bundy  ", "Shoe Sellers", "12-31-1991"),
       "  Al Bundy released by Shoe Sellers 12-31"},
      // A free agent whose name filled the field lost the blank and the mark.
      {FreeAgentLine("ABCDEFGHIJKLMNOPQRS ", "T", "01-02-1992"),
       "ABCDEFGHIJKLMNOPQRS signed as free agent by T 01-02-1992"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

// The heading text is 20 characters long, so 30 blanks on each side make 80 columns.
TEST(TransactionLogLines, HeadingIsCentredInEightyColumns) {
  EXPECT_EQ(TransactionLogHeading(),
            std::string(30, ' ') + "*** TRANSACTIONS ***" + std::string(30, ' '));
}

class TransactionLogFile : public ::testing::Test {
 protected:
  // Reads in binary so that the carriage returns stay visible to the comparisons. A missing file
  // reads as an empty string.
  std::string Log() const {
    std::ifstream in(dir.path() / "transact.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces whatever the file held. The temporary stream closes at the end of the statement, so
  // the bytes are in place before the code under test opens the log.
  void Put(const std::string& bytes) const {
    std::ofstream(dir.path() / "transact.dat", std::ios::binary) << bytes;
  }

  // Must stay declared ahead of `files`, whose initializer calls dir.path(): members are built in
  // declaration order and destroyed in reverse.
  TempDir dir;
  FileSystem files{dir.path()};
  const std::string heading = TransactionLogHeading() + "\r\n";
};

TEST_F(TransactionLogFile, AppendsInCompletionOrderAfterWhatIsThere) {
  Put(heading + "A released by T 09-01\r\n");
  AppendTransaction(files, "B released by T 09-01");
  // The same text goes in twice because a repeated line must be kept, not merged.
  AppendTransaction(files, "B released by T 09-01");
  EXPECT_EQ(Log(), heading + "A released by T 09-01\r\nB released by T 09-01\r\n" +
                       "B released by T 09-01\r\n");
}

TEST_F(TransactionLogFile, AMissingLogStartsAgainWithItsHeading) {
  // As after a newsletter earlier in the run: the file is gone.
  AppendTransaction(files, "JOE * signed as free agent by T 09-01-1991");
  EXPECT_EQ(Log(), heading + "JOE * signed as free agent by T 09-01-1991\r\n");

  // With the file gone again, creating the log must write the heading alone, with no transaction
  // after it.
  fs::remove(dir.path() / "transact.dat");
  CreateTransactionLog(files);
  EXPECT_EQ(Log(), heading);
}

TEST_F(TransactionLogFile, CreatingLeavesAnExistingLogAlone) {
  Put(heading + "A traded by T to U\r\n");
  CreateTransactionLog(files);
  EXPECT_EQ(Log(), heading + "A traded by T to U\r\n");
}

TEST_F(TransactionLogFile, ALogThatCannotBeWrittenIsAFatalError) {
  // A directory under the log's name makes opening it for writing fail, even for a user whom file
  // permissions would not stop.
  fs::create_directory(dir.path() / "transact.dat");
  EXPECT_THROW(AppendTransaction(files, "A released by T 09-01"), FatalError);
}

}  // namespace
}  // namespace gv::test
