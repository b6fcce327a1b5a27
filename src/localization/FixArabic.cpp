/*
 * Replaces the label's text with its shaped form on the first frame, if there is a label.
 */
#include "localization/FixArabic.h"

#include "platform/Element.h"
#include "platform/RtlShaper.h"
#include "platform/Ui.h"

void FixArabic::OnFirstFrame() {
    if (auto label = GetElement().GetComponent<platform::Text>())
        label->text = platform::RtlShaper().Shape(label->text, false, true);
}
