#pragma once

namespace platform {

// A 2xx answer: the server gave what was asked for.
inline bool IsSuccessStatus(int httpStatus) { return httpStatus >= 200 && httpStatus <= 299; }

}  // namespace platform
