/*
 * Builds the table of update-server behaviours that tests replay. Each entry names a case, scripts
 * a FakeWeb to answer both the program's address and its ".sig" address, and states the
 * SignedDownload outcome to expect. The helpers WithGenuineSignature and WithSignature fix one of
 * the two files to its genuine form and let a lambda vary the other, so each row departs from
 * ServeSigned's genuine pair in one file only. The table is built on the first call and the same
 * vector is shared by every later caller.
 */
#include "tests/support/update_server_answers.h"

#include "tests/support/update_signing.h"

#include <QRandomGenerator>

namespace testsupport {
namespace {

using Signed = platform::SignedDownload;
using Framing = FakeResponse::Framing;

// Serves raw bytes as a page with a generic binary content type, the way a program file is served.
FakeResponse Program(QByteArray bytes) { return FakeResponse::Page(std::move(bytes), "application/octet-stream"); }

FakeResponse SignatureFile(QByteArray text) { return FakeResponse::Page(std::move(text), "text/plain"); }

// `file` at the address, and beside it the genuine program's own signature.
UpdateServerAnswer WithGenuineSignature(const char* name, std::function<FakeResponse(const QByteArray&)> file,
                                        Signed outcome) {
  // The lambda captures `file` by value so the scripted answer outlives this call. ServeSigned
  // first scripts the genuine program and its genuine signature. The program route is then
  // scripted again with `file`'s answer, so only the program differs from a genuine update.
  return {name,
          [file](FakeWeb& web, const QString& url, const QByteArray& genuine) {
            ServeSigned(web, url, genuine);
            web.Serve(RouteOf(url), file(genuine));
          },
          outcome};
}

// The genuine program at the address, and beside it what `signature` makes of it.
UpdateServerAnswer WithSignature(const char* name, std::function<FakeResponse(const QByteArray&)> signature,
                                 Signed outcome) {
  return {name,
          [signature](FakeWeb& web, const QString& url, const QByteArray& genuine) {
            // The program stays genuine and only the ".sig" route carries the varied answer, so a
            // row built here tests the signature side alone.
            web.Serve(RouteOf(url), Program(genuine));
            web.Serve(RouteOf(url) + QStringLiteral(".sig"), signature(genuine));
          },
          outcome};
}

// Seeded with a fixed 13, so every run draws the same bytes and a failing case repeats exactly.
// Each byte is drawn from 0 to 255.
QByteArray RandomBytes(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(13);
  for (char& byte : bytes) byte = char(generator.bounded(256));
  return bytes;
}

}  // namespace

// A function-local static: built once on first use, then returned by reference to every caller.
const std::vector<UpdateServerAnswer>& UpdateServerAnswers() {
  static const std::vector<UpdateServerAnswer> answers = {
      {"Genuine", ServeSigned, Signed::Verified},
      WithGenuineSignature(
          "GenuineInChunks", [](const QByteArray& genuine) { return Program(genuine).WithFraming(Framing::Chunked); },
          Signed::Verified),
      WithSignature("Unsigned", [](const QByteArray&) { return FakeResponse::Status(404, "Not Found", "Not Found"); },
                    Signed::NotVerified),
      WithSignature(
          "SignatureIsAPage",
          [](const QByteArray&) { return FakeResponse::Page("<html><body>No signature here</body></html>"); },
          Signed::NotVerified),
      WithSignature(
          "SignatureByAnotherKey",
          [](const QByteArray& genuine) { return SignatureFile(SignatureByAnotherKey(genuine)); },
          Signed::NotVerified),
      WithSignature(
          "SignatureOfAnotherFile",
          [](const QByteArray& genuine) { return SignatureFile(SignatureByTestKey(genuine + "another")); },
          Signed::NotVerified),
      WithGenuineSignature(
          "TamperedProgram",
          [](const QByteArray& genuine) {
            // Flips the lowest bit of the middle byte, so the file keeps its length and differs by
            // a single bit. For a 10-byte program that is byte 5. The genuine program must be
            // non-empty for this index to exist.
            QByteArray tampered = genuine;
            tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
            return Program(tampered);
          },
          Signed::NotVerified),
      WithGenuineSignature(
          "RandomBytes", [](const QByteArray&) { return Program(RandomBytes(200 * 1024)); }, Signed::NotVerified),
      WithGenuineSignature(
          "HtmlPageWithStatus200",
          [](const QByteArray&) { return FakeResponse::Page("<html><body><h1>It works!</h1></body></html>\n"); },
          Signed::NotVerified),
      WithGenuineSignature(
          "TruncatedWithoutContentLength",
          [](const QByteArray& genuine) {
            // Half the program, sent with no framing, so nothing in the response says how long the
            // body should be. The row still expects NotDownloaded, not NotVerified.
            return Program(genuine.left(genuine.size() / 2)).WithFraming(Framing::None);
          },
          Signed::NotDownloaded),
      WithGenuineSignature(
          "CutShortOfItsContentLength",
          [](const QByteArray& genuine) { return FakeResponse::Cut(genuine, genuine.size() / 2); },
          Signed::NotDownloaded),
      WithGenuineSignature(
          "ChunksBrokenOff",
          [](const QByteArray& genuine) {
            // The same cut at half the body as the row above, here sent in chunked framing.
            return FakeResponse::Cut(genuine, genuine.size() / 2).WithFraming(Framing::Chunked);
          },
          Signed::NotDownloaded),
      WithGenuineSignature(
          "NotFoundPage",
          [](const QByteArray&) { return FakeResponse::Status(404, "Not Found", "<html>No such file</html>"); },
          Signed::NotDownloaded),
      WithGenuineSignature(
          "EmptyBody", [](const QByteArray&) { return Program({}); }, Signed::NotDownloaded),
  };
  return answers;
}

// Lets GoogleTest print a parameter by its case name instead of its raw bytes.
void PrintTo(const UpdateServerAnswer& answer, std::ostream* os) { *os << answer.name; }

// The genuine pair: the program bytes at the route, and beside them at route + ".sig" a signature
// of those exact bytes by the tests' key. Each call runs the signing script again.
void ServeSigned(FakeWeb& web, const QString& url, const QByteArray& program) {
  web.Serve(RouteOf(url), Program(program));
  web.Serve(RouteOf(url) + QStringLiteral(".sig"), SignatureFile(SignatureByTestKey(program)));
}

}  // namespace testsupport
