// The two host calls of the activity class; a host without them makes them no-ops.
#include "services/LocalNotification.h"

#include "engine/platform/host_bridge.h"
#include "services/host_classes.h"

void LocalNotification::show(const std::string& text, int delaySeconds, int id) {
  engine::HostString hostText = engine::host::makeHostString(text);
  engine::host::callStaticVoid(services::host_classes::kActivityClass, "showLocalNotification",
                               "(Ljava/lang/String;II)V", {hostText.str(), delaySeconds, id});
  engine::host::releaseHostString(hostText);
}

void LocalNotification::cancel(int id) {
  engine::host::callStaticVoid(services::host_classes::kActivityClass, "cancelLocalNotification", "(I)V",
                               {id});
}
