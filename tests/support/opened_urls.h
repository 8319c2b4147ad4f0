#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace testsupport {

// Stands in for the desktop's web browser while it lives: every http and
// https address the program asks the desktop to open is recorded instead.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  OpenedUrls();
  ~OpenedUrls() override;

  const std::vector<QUrl>& urls() const { return urls_; }

 private slots:
  void Open(const QUrl& url);

 private:
  std::vector<QUrl> urls_;
};

}  // namespace testsupport
