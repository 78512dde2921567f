/*
 * Creates key listeners whose one reference belongs to the autorelease pool.
 */
#include "input/KeyListener.h"

namespace fw {

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    return autoreleasedOrNull(listener, true);
}

}  // namespace fw
