#pragma once

#include "base/ref.h"

namespace tidecrown {

class MarchData;

/// A producer of banners that the banner manager owns.
class NotificationTrigger : public base::Object {
public:
    virtual void Init() {}
    virtual void Destroy() {}
};

/// Tells both ends of a resource shipment when it leaves and when it arrives.
class EconimicMarchesNotificationsTrigger final : public NotificationTrigger {
public:
    void Init() override;
    void Destroy() override;

private:
    void OnMarchCreated(const base::Ref<MarchData>& march);
    void OnMarchCompleted(const base::Ref<MarchData>& march);
};

}  // namespace tidecrown
