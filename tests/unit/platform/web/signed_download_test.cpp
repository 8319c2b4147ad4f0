/*
 * Checks update signatures and signed downloads. SignatureMatches takes data, a base64 signature
 * and a base64 public key. It accepts only a signature of exactly those bytes made by that key,
 * with or without a line end. For each answer in UpdateServerAnswers, DownloadSignedFile fetches a
 * file and then its .sig through FakeWeb. The test then checks the returned outcome, the program
 * folder's contents, the file's owner execute permission, and which URLs were requested.
 */
#include "platform/web/signed_download.h"
#include "platform/web/update_key.h"

#include "tests/support/fake_web.h"
#include "tests/support/test_environment.h"
#include "tests/support/update_server_answers.h"
#include "tests/support/update_signing.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::SignedDownload;

// 23 bytes repeated 2000 times, 46,000 bytes in all.
const QByteArray kProgram = QByteArray("a program of the maker ").repeated(2000);

TEST(SignatureMatches, OnlyTheSignatureOfTheseBytesByTheUpdateKey) {
  const QByteArray key = platform::UpdatePublicKey();
  ASSERT_EQ(QByteArray::fromBase64(key).size(), 32);
  const QByteArray signature = testsupport::SignatureByTestKey(kProgram);
  ASSERT_TRUE(signature.endsWith('\n'));
  // bare has no trailing newline; the cases below add other line ends to it.
  const QByteArray bare = signature.trimmed();

  const struct {
    const char* what;
    QByteArray data;
    QByteArray signature;
    QByteArray key;
    bool matches;
  } cases[] = {
      {"as sign-update writes it", kProgram, signature, key, true},
      {"without its line end", kProgram, bare, key, true},
      {"with a Windows line end", kProgram, bare + "\r\n", key, true},
      {"of other bytes", kProgram + "x", signature, key, false},
      {"of one byte changed", QByteArray(kProgram).replace(7, 1, "A"), signature, key, false},
      {"by another key", kProgram, testsupport::SignatureByAnotherKey(kProgram), key, false},
      {"cut to 63 bytes", kProgram, QByteArray::fromBase64(bare).left(63).toBase64(), key, false},
      {"with a byte more", kProgram, QByteArray(QByteArray::fromBase64(bare) + 'x').toBase64(), key, false},
      {"not base64", kProgram, "<html><body>Not Found</body></html>", key, false},
      {"base64 with a stray character", kProgram, bare.left(40) + "*" + bare.mid(41), key, false},
      {"empty", kProgram, "", key, false},
      {"no key", kProgram, signature, "", false},
  };
  // Each case differs from the first in one thing only, so a failure points to the part the check
  // rests on.
  for (const auto& c : cases)
    EXPECT_EQ(platform::SignatureMatches(c.data, c.signature, c.key), c.matches) << c.what;
}

class SignedDownloads : public ::testing::TestWithParam<testsupport::UpdateServerAnswer> {
 protected:
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  // The relative Updater.exe paths below are used after this, so they land in folder.
  const QString folder = testsupport::EnterProgramFolder();
  const QString url = QStringLiteral("http://updates.test/Updates/rankscout/Updater.exe");
};

// An updater from an earlier update is in the way each time.
TEST_P(SignedDownloads, KeepOnlyAWholeFileWhoseSignatureVerifies) {
  const testsupport::UpdateServerAnswer& answer = GetParam();
  // The answer serves its own responses for the file and its .sig under url.
  answer.serve(web, url, kProgram);
  // A file already in place must end up replaced by a verified download, and removed otherwise, as
  // the folder listing below shows.
  testsupport::WriteFile(QStringLiteral("Updater.exe"), "an updater from an earlier update");

  EXPECT_EQ(platform::DownloadSignedFile(url, QStringLiteral("Updater.exe")), answer.outcome);

  const bool verified = answer.outcome == SignedDownload::Verified;
  if (verified) {
    EXPECT_EQ(testsupport::FileContents(QStringLiteral("Updater.exe")), kProgram);
    // It is started next, as it is.
    EXPECT_TRUE(QFile::permissions(QStringLiteral("Updater.exe")) & QFileDevice::ExeOwner);
  }
  // Hidden files are listed too, so a partial download under a hidden name would also fail the
  // check.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            verified ? QStringList{QStringLiteral("Updater.exe")} : QStringList());
  // The signature is asked for only when the file arrived whole.
  std::vector<QString> expected{url};
  if (answer.outcome != SignedDownload::NotDownloaded) expected.push_back(url + QStringLiteral(".sig"));
  EXPECT_EQ(web.RequestedUrlsWithoutResends(), expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, SignedDownloads, ::testing::ValuesIn(testsupport::UpdateServerAnswers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
