#include "quenvar/report_texts.h"

#include "quenvar/design_method.h"
#include "quenvar/fields.h"

namespace quenvar {

std::vector<std::string_view> reportTextsToTranslate() {
    std::vector<std::string_view> texts(report_texts::kReportTexts.begin(),
                                        report_texts::kReportTexts.end());
    for (const FieldInfo& field : kFields)
        texts.push_back(field.meaning);
    for (const MethodAssumption& method : kDesignMethod) {
        texts.push_back(method.assumption);
        texts.push_back(method.correction);
    }
    return texts;
}

}  // namespace quenvar
