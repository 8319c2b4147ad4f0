#pragma once

class QWidget;

namespace platform {

// Shows `window` the way the first window of the process is shown: in the
// start-up style the first time, normally after that.
void ShowFirstWindow(QWidget& window);

}  // namespace platform
