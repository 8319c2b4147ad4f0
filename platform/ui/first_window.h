#pragma once

class QWidget;

namespace platform {

// Shows the first window of the process the way its starter asked:
// minimised, or normally.
void ShowFirstWindow(QWidget& window);

}  // namespace platform
