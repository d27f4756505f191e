#pragma once
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// A consent panel with accept and decline, and a privacy panel: the answer is stored under
// "ConsentSet" and the advertising service is started once it is known.
class ConcentAndPolicy : public Behaviour {
    TN_BEHAVIOUR_CLASS(ConcentAndPolicy)
public:
    Ref<Object> consentPanel;
    Ref<Object> privacyPanel;

    void start() override;

    void accept();
    void decline();
    void showPrivacy();
    void privacyOkay();

private:
    void answer(int consent);
};

}  // namespace tn
