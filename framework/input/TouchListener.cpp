/*
 * Creates listeners on the heap and returns them through autoreleasedOrNull.
 */
#include "input/TouchListener.h"

namespace fw {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    return autoreleasedOrNull(listener, true);
}

}  // namespace fw
