/*
 * Makes the last constructed application reachable globally until it is destroyed.
 */
#include "platform/Application.h"

namespace fw {

Application* Application::instance_ = nullptr;

Application::Application() {
    instance_ = this;
}

Application::~Application() {
    // An older application's end leaves a newer one registered.
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() {
    return instance_;
}

}  // namespace fw
