#pragma once

namespace bench {

/// How often the calling thread has used `new`.
long Allocations();

}  // namespace bench
