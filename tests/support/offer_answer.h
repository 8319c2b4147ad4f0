#pragma once

#include "tests/support/named_child.h"
#include "update/frm_version_update.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace testsupport {

// Stands in for the person at the offer window while it lives: once an offer
// is on screen it waits `delay`, hands the offer to `look`, then answers "No".
// Driven from timers, so it answers an offer that the update check waits on.
class OfferAnswerer {
 public:
  explicit OfferAnswerer(std::function<void(frmVersionUpdate&)> look = {},
                         std::chrono::milliseconds delay = std::chrono::milliseconds(200))
      : look_(std::move(look)), delay_(delay) {
    poll_->setInterval(5);
    QObject::connect(poll_.get(), &QTimer::timeout, [this] { Poll(); });
    poll_->start();
  }

  // How many offers were answered.
  int answered() const { return answered_; }

 private:
  static frmVersionUpdate* ShownOffer() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* offer = qobject_cast<frmVersionUpdate*>(widget);
      if (offer && offer->isVisible()) return offer;
    }
    return nullptr;
  }

  void Poll() {
    frmVersionUpdate* offer = ShownOffer();
    if (!offer || offer == pending_) return;
    pending_ = offer;
    QTimer::singleShot(delay_, poll_.get(), [this] {
      if (!pending_) return;
      if (look_) look_(*pending_);
      NamedChild<QPushButton>(*pending_, QStringLiteral("noButton"))->click();
      ++answered_;
    });
  }

  std::function<void(frmVersionUpdate&)> look_;
  std::chrono::milliseconds delay_;
  std::unique_ptr<QTimer> poll_ = std::make_unique<QTimer>();
  QPointer<frmVersionUpdate> pending_;
  int answered_ = 0;
};

}  // namespace testsupport
