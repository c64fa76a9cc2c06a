#pragma once
// A simpler on-foot input path for the package's sample third-person character: the stick and the
// touch button feed the sample's user control, and a drag on the touch field orbits the camera
// around this object, looking at a point 2 units above it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "packages/touch_controls/FixedJoystick.h"
#include "packages/touch_controls/ThirdPersonUserControl.h"
#include "workshop_ui/FixedButton.h"
#include "workshop_ui/FixedTouchField.h"

class ThirdPersonInput : public eng::Component {
    ENG_COMPONENT(ThirdPersonInput, eng::Component)

    eng::Ref<pkg::FixedJoystick> LeftJoystick;
    eng::Ref<FixedButton> Button;
    eng::Ref<FixedTouchField> TouchField;
    eng::Ref<pkg::ThirdPersonUserControl> userControl;
    float cameraAngle = 0;
    float cameraAngleSpeed = 0.2f;
    eng::Ref<eng::GameObject> CameraOK;

    void ResetarPHY();
    void Start() override;
    void Update() override;
};
