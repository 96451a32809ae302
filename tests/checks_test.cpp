// The design checks against values worked out apart from the code: tests/checks_expected.py
// reads the texts as the program does (exactly, then to the extended format, then to a double),
// evaluates each formula in Python's IEEE doubles in the written order, decides "not computed"
// from the results each formula reads, and searches the texts that put a value on a threshold.
// After a change of a formula or a case, `python3 tests/checks_expected.py --write
// tests/checks_test.cpp` writes its two tables below again.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quenvar/check_constants.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "test_support.h"
#include "worked_example.h"

namespace quenvar {
namespace {

using testing::fieldOf;

Check checkOf(std::string_view name) {
    const std::optional<Check> check = checkNamed(name);
    if (!check) throw std::invalid_argument("no check named " + std::string(name));
    return *check;
}

Parameter parameterOf(std::string_view name) {
    const std::optional<Parameter> parameter = parameterNamed(name);
    if (!parameter) throw std::invalid_argument("no parameter named " + std::string(name));
    return *parameter;
}

// The window's initial texts with the results that count writes for them.
MemoryFieldStore workedExample() {
    MemoryFieldStore fields;
    for (std::size_t step = 0; step < kDesignResults.size(); ++step)
        fields.setText(kDesignResults[step], testing::kWorkedExampleResults[step]);
    return fields;
}

ParameterValues parametersOf(const std::vector<std::pair<const char*, const char*>>& texts,
                             char separator) {
    ParameterValues parameters;
    for (const auto& [name, text] : texts) {
        if (!readParameterText(parameterOf(name), text, separator, parameters))
            throw std::invalid_argument(std::string(name) + " is no " + name);
    }
    return parameters;
}

// A check's value, verdict, limit and reason as the front ends write them.
struct Row {
    const char* check;
    const char* value;
    const char* verdict;
    const char* limit;
    const char* reason;
};

struct ChecksCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;  // texts that differ from the example
    std::vector<std::pair<const char*, const char*>> parameters;
    char separator;
    int computedSteps;
    std::vector<Row> rows;
};

void PrintTo(const ChecksCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const std::vector<ChecksCase> kCases{
// ---- cases: python3 tests/checks_expected.py
    {"WorkedExample",
     {},
     {},
     '.', 10,
     {
      {"in_efficiency", "0.86", "ok", "warn outside (0, 1]", ""},
      {"in_f", "65", "ok", "warn outside [1, 2000]", ""},
      {"in_Ae", "1.19", "ok", "warn outside [0.01, 50]", ""},
      {"core_Ae", "", "n/a", "", "needs core"},
      {"in_Ae_core", "", "n/a", "", "needs core"},
      {"in_Bm", "0.2", "ok", "warn outside [0.01, 1]", ""},
      {"in_Dmax", "0.5", "ok", "fail outside (0, 1)", ""},
      {"in_ACVmin", "85", "ok", "warn > 265 (ACVmax)", ""},
      {"in_ACVmax", "265", "ok", "warn > 1000", ""},
      {"in_Vo", "12", "ok", "warn > 1000", ""},
      {"in_Io", "5", "ok", "warn > 100", ""},
      {"in_Vf", "0.4", "ok", "warn < 0", ""},
      {"D", "0.4918032786885245", "info", "", ""},
      {"Ipk", "3.034448451685113", "info", "", ""},
      {"Iprms", "1.228612265661332", "info", "", ""},
      {"Ispk", "22.880720180045003", "info", "", ""},
      {"Isrms", "9.417269346161811", "info", "", ""},
      {"Vor", "93.49999999999999", "info", "", ""},
      {"DCVhigh", "374.7665940288702", "info", "", ""},
      {"Vds", "515.0165940288701", "info", "", "no BVdss given"},
      {"Vrr", "61.70166594607477", "info", "", "no VRRM given"},
      {"Bpk", "0.099156024921568", "ok", "warn > 0.2 (Bm), fail > 0.39 (Bsat)", ""},
      {"AL", "64.85787278556897", "info", "", ""},
      {"gap", "2.305653945902264", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"delta", "0.297172388206561", "info", "", ""},
      {"Dp_delta", "1.64233061033778", "ok", "warn > 2", ""},
      {"Ds_delta", "4.251331743544156", "warn", "warn > 2", "use litz or thinner strands"},
      {"Jp", "6.56730038942576", "warn", "warn > 6 (Jmax)", "above Jmax"},
      {"Js", "7.512218488499015", "warn", "warn > 6 (Jmax)", "above Jmax"},
      {"Dp_IEC", "0.5", "info", "", ""},
      {"Ds_IEC", "1.32", "info", "", ""},
      {"Dp_AWG", "24", "info", "", ""},
      {"Ds_AWG", "16", "info", "", ""},
      {"litz_d", "0.28", "info", "", ""},
      {"litz_p", "4", "info", "", ""},
      {"litz_s", "26", "info", "", ""},
      {"litz_AWG", "38", "info", "", ""},
      {"Dhigh", "0.12269932083070013", "info", "", ""},
      {"ton_min", "1.8876818589338482", "info", "", ""},
      {"Ku", "", "n/a", "", "needs Aw"},
      {"Pcu", "", "n/a", "", "needs MLT"},
      {"Ns_whole", "8", "info", "", ""},
      {"Np_whole", "60", "info", "", ""},
      {"Bpk_whole", "0.09908124662223043", "ok", "warn > 0.2 (Bm), fail > 0.39 (Bsat)", ""},
      {"AL_whole", "64.76008482693528", "info", "", ""},
      {"gap_whole", "2.309135491568673", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"Pcu_whole", "", "n/a", "", "needs MLT"},
      {"D_ccm", "0.49999999999999994", "info", "", ""},
      {"Ipk_ccm", "2.9847033951001114", "info", "", ""},
      {"Ipr_ripple", "2.9847033951001114", "info", "", ""},
      {"Ipr_rms", "1.2185000585913082", "info", "", ""},
      {"Ispk_ccm", "22.505626406601642", "info", "", ""},
      {"Isr_rms", "9.187883506313492", "info", "", ""},
      {"Isr_ripple", "7.708255530636456", "info", "", ""},
      {"Ipr_rms_lim", "1.2388083929011633", "info", "", ""},
      {"Isr_rms_lim", "9.341014898085383", "info", "", ""},
      {"mode_low", "1.033333333333331", "info", "", "discontinuous conduction, KDP"},
      {"mode_high", "1.7838447143109077", "info", "", "discontinuous conduction, KDP"},
      {"Np_min", "29.724373986669125", "info", "", ""},
      {"Np_ratio", "2.0170231729055215", "info", "", ""},
      {"Lp_prop", "0.24097227564102566", "info", "", ""},
      {"Np_min_prop", "30.723443223443216", "info", "", ""},
      {"Ns_prop", "5", "info", "", ""},
      {"Np_prop", "38", "info", "", ""},
      {"AL_prop", "166.87830723062717", "info", "", ""},
      {"Bpk_prop", "0.15905147484094853", "ok", "warn > 0.2 (Bm), fail > 0.39 (Bsat)", ""},
      {"dB_prop", "0.15905147484094853", "info", "", ""},
      {"Fring", "", "n/a", "", "needs G"},
      {"gap_prop", "", "n/a", "", "Fring is n/a"},
      {"gap_leg", "", "n/a", "", "gap_prop is n/a"},
      {"Dp_prop", "0.53", "info", "", ""},
      {"Ds_prop", "1.5", "info", "", ""},
      {"Dp_ins", "0.5731823546620277", "info", "", ""},
      {"Ds_ins", "1.6222142113076254", "info", "", ""},
      {"layers_p", "", "n/a", "", "needs bw"},
      {"layers_s", "", "n/a", "", "needs bw"},
      {"Ku_ins", "", "n/a", "", "layers_p is n/a"},
      {"Pcore", "", "n/a", "", "needs material"},
      {"Pcu_dc_p", "", "n/a", "", "needs MLT"},
      {"Pcu_ac_p", "", "n/a", "", "needs MLT"},
      {"Pcu_dc_s", "", "n/a", "", "needs MLT"},
      {"Pcu_ac_s", "", "n/a", "", "needs MLT"},
      {"P_budget", "9.767441860465114", "info", "", ""},
      {"Ptotal", "", "n/a", "", "Pcore is n/a"},
      {"Rth_Ve", "", "n/a", "", "needs Ve"},
      {"dT", "", "n/a", "", "Ptotal is n/a"},
      {"Tcore_est", "", "n/a", "", "dT is n/a"},
     }},
    {"SecondDesignWithEveryParameter",
     {{"ACVmin", "90"}, {"ACVmax", "264"}, {"Vo", "24"}, {"Io", "2.5"}, {"efficiency", "0.88"}, {"f", "100"}, {"Vf", "0.7"}, {"Dmax", "0.45"}, {"Bm", "0.25"}, {"Ae", "0.81"}, {"DCVmin", "99"}, {"DCVmax", "369.6"}, {"n", "3.27935222672065"}, {"Pin", "68.1818181818182"}, {"T", "1E-5"}, {"Np", "45.6296296296296"}, {"Dp", "0.468883704530938"}, {"Ns", "13.9142203932327"}, {"Ds", "0.893343438997567"}, {"Lp", "0.140985291439874"}},
     {{"Bsat", "0.35"}, {"Ilim", "2.2"}, {"Jmax", "5.5"}, {"Tcu", "73.7"}, {"kspike", "0.37"}, {"BVdss", "650"}, {"VRRM", "150"}, {"AL0", "1800"}, {"Aw", "0.62"}, {"MLT", "4.3"}},
     '.', 10,
     {
      {"in_efficiency", "0.88", "ok", "warn outside (0, 1]", ""},
      {"in_f", "100", "ok", "warn outside [1, 2000]", ""},
      {"in_Ae", "0.81", "ok", "warn outside [0.01, 50]", ""},
      {"core_Ae", "", "n/a", "", "needs core"},
      {"in_Ae_core", "", "n/a", "", "needs core"},
      {"in_Bm", "0.25", "ok", "warn outside [0.01, 1]", ""},
      {"in_Dmax", "0.45", "ok", "fail outside (0, 1)", ""},
      {"in_ACVmin", "90", "ok", "warn > 264 (ACVmax)", ""},
      {"in_ACVmax", "264", "ok", "warn > 1000", ""},
      {"in_Vo", "24", "ok", "warn > 1000", ""},
      {"in_Io", "2.5", "ok", "warn > 100", ""},
      {"in_Vf", "0.7", "ok", "warn < 0", ""},
      {"D", "0.44289522247283186", "info", "", ""},
      {"Ipk", "3.110014284256708", "info", "", ""},
      {"Iprms", "1.1949569353130893", "info", "", ""},
      {"Ispk", "10.198832268210264", "info", "", ""},
      {"Isrms", "4.394993766200777", "info", "", ""},
      {"Vor", "81.00000000000006", "info", "", ""},
      {"DCVhigh", "373.3523804664971", "info", "", ""},
      {"Vds", "484.3223804664972", "ok", "warn > 585 (90 % of BVdss), fail > 650 (BVdss)", ""},
      {"Vrr", "137.84942959904288", "warn", "warn > 120 (80 % of VRRM), fail > 150 (VRRM)", "above 80 % of VRRM"},
      {"Bpk", "0.0839198163332584", "ok", "warn > 0.25 (Bm), fail > 0.35 (Bsat)", ""},
      {"AL", "67.71422606288232", "info", "", ""},
      {"gap", "1.4466450906899952", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"delta", "0.22997508117357096", "info", "", ""},
      {"Dp_delta", "2.038845696404184", "warn", "warn > 2", "use litz or thinner strands"},
      {"Ds_delta", "3.8845227684617125", "warn", "warn > 2", "use litz or thinner strands"},
      {"Jp", "6.9204142785747536", "warn", "warn > 5.5 (Jmax)", "above Jmax"},
      {"Js", "7.011831607162794", "warn", "warn > 5.5 (Jmax)", "above Jmax"},
      {"Dp_IEC", "0.475", "info", "", ""},
      {"Ds_IEC", "0.9", "info", "", ""},
      {"Dp_AWG", "24", "info", "", ""},
      {"Ds_AWG", "19", "info", "", ""},
      {"litz_d", "0.224", "info", "", ""},
      {"litz_p", "6", "info", "", ""},
      {"litz_s", "21", "info", "", ""},
      {"litz_AWG", "40", "info", "", ""},
      {"Dhigh", "0.11744033068712396", "info", "", ""},
      {"ton_min", "1.1744033068712398", "info", "", ""},
      {"Ku", "0.2677470422829099", "ok", "warn > 0.3", ""},
      {"Pcu", "0.7237627415837309", "info", "", ""},
      {"Ns_whole", "14", "info", "", ""},
      {"Np_whole", "46", "info", "", ""},
      {"Bpk_whole", "0.08324413343202437", "ok", "warn > 0.25 (Bm), fail > 0.35 (Bsat)", ""},
      {"AL_whole", "66.62820956515785", "info", "", ""},
      {"gap_whole", "1.4711466228730223", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"Pcu_whole", "0.7288859596281414", "info", "", ""},
      {"D_ccm", "0.4500000000000002", "info", "", ""},
      {"Ipk_ccm", "3.0609121518212423", "info", "", ""},
      {"Ipr_ripple", "3.0609121518212423", "info", "", ""},
      {"Ipr_rms", "1.185486178820758", "info", "", ""},
      {"Ispk_ccm", "10.037809080871288", "info", "", ""},
      {"Isr_rms", "4.297933074134284", "info", "", ""},
      {"Isr_ripple", "3.4960304217408313", "info", "", ""},
      {"Ipr_rms_lim", "0.8520563361656318", "info", "", ""},
      {"Isr_rms_lim", "3.0890964177032756", "info", "", ""},
      {"mode_low", "1.0291666666666672", "info", "", "discontinuous conduction, KDP"},
      {"mode_high", "1.6303952678935223", "info", "", "discontinuous conduction, KDP"},
      {"Np_min", "15.316920551492485", "info", "", ""},
      {"Np_ratio", "2.979034165270475", "info", "", ""},
      {"Lp_prop", "0.1455448500000001", "info", "", ""},
      {"Np_min_prop", "15.812280000000012", "info", "", ""},
      {"Ns_prop", "5", "info", "", ""},
      {"Np_prop", "16", "info", "", ""},
      {"AL_prop", "568.5345703125004", "info", "", ""},
      {"Bpk_prop", "0.34375000000000017", "warn", "warn > 0.25 (Bm), fail > 0.35 (Bsat)", "above Bm"},
      {"dB_prop", "0.34375000000000017", "info", "", ""},
      {"Fring", "", "n/a", "", "needs G"},
      {"gap_prop", "", "n/a", "", "Fring is n/a"},
      {"gap_leg", "", "n/a", "", "gap_prop is n/a"},
      {"Dp_prop", "0.45", "info", "", ""},
      {"Ds_prop", "0.85", "info", "", ""},
      {"Dp_ins", "0.48666426339228763", "info", "", ""},
      {"Ds_ins", "0.9192547197409877", "info", "", ""},
      {"layers_p", "", "n/a", "", "needs bw"},
      {"layers_s", "", "n/a", "", "needs bw"},
      {"Ku_ins", "", "n/a", "", "layers_p is n/a"},
      {"Pcore", "", "n/a", "", "needs material"},
      {"Pcu_dc_p", "0.04284119682842148", "info", "", ""},
      {"Pcu_ac_p", "", "n/a", "", "layers_p is n/a"},
      {"Pcu_dc_s", "0.06028028201208174", "info", "", ""},
      {"Pcu_ac_s", "", "n/a", "", "layers_s is n/a"},
      {"P_budget", "8.181818181818183", "info", "", ""},
      {"Ptotal", "", "n/a", "", "Pcore is n/a"},
      {"Rth_Ve", "", "n/a", "", "needs Ve"},
      {"dT", "", "n/a", "", "Ptotal is n/a"},
      {"Tcore_est", "", "n/a", "", "dT is n/a"},
     }},
    {"CommaSeparator",
     {{"Vf", "0,4"}, {"Dmax", "0,5"}, {"Bm", "0,2"}, {"Ae", "1,19"}, {"D1", "0,65"}, {"D2", "0,91923"}, {"DCVmin", "93,5"}, {"n", "7,54032258064516"}, {"Pin", "69,7674418604651"}, {"T", "1,53846153846154E-5"}, {"Np", "59,9547511312217"}, {"Dp", "0,488055309698817"}, {"Ns", "7,95121833184117"}, {"Ds", "1,26337840728738"}, {"Lp", "0,233136305376967"}},
     {{"Jmax", "6,5"}, {"Aw", "1,5"}, {"BVdss", "560,5"}},
     ',', 10,
     {
      {"in_efficiency", "", "n/a", "", "efficiency is not a number"},
      {"D", "0,4918032786885245", "info", "", ""},
      {"Vds", "515,0165940288701", "warn", "warn > 504,45 (90 % of BVdss), fail > 560,5 (BVdss)", "above 90 % of BVdss"},
      {"Bpk", "0,099156024921568", "ok", "warn > 0,2 (Bm), fail > 0,39 (Bsat)", ""},
      {"delta", "0,297172388206561", "info", "", ""},
      {"Js", "7,512218488499015", "warn", "warn > 6,5 (Jmax)", "above Jmax"},
      {"Ds_IEC", "1,32", "info", "", ""},
      {"Ku", "0,1412263146740991", "ok", "warn > 0,3", ""},
     }},
    {"InputsAtTheirUpperLimits",
     {{"efficiency", "1"}, {"f", "2000"}, {"Ae", "50"}, {"Bm", "1"}, {"Dmax", "0.9999999999999999"}, {"ACVmin", "265"}, {"ACVmax", "1000"}, {"Vo", "1000"}, {"Io", "100"}, {"Vf", "0"}},
     {},
     '.', 10,
     {
      {"in_efficiency", "1", "ok", "warn outside (0, 1]", ""},
      {"in_f", "2000", "ok", "warn outside [1, 2000]", ""},
      {"in_Ae", "50", "ok", "warn outside [0.01, 50]", ""},
      {"in_Bm", "1", "ok", "warn outside [0.01, 1]", ""},
      {"in_Dmax", "0.9999999999999999", "ok", "fail outside (0, 1)", ""},
      {"in_ACVmin", "265", "ok", "warn > 1000 (ACVmax)", ""},
      {"in_ACVmax", "1000", "ok", "warn > 1000", ""},
      {"in_Vo", "1000", "ok", "warn > 1000", ""},
      {"in_Io", "100", "ok", "warn > 100", ""},
      {"in_Vf", "0", "ok", "warn < 0", ""},
     }},
    {"InputsJustAboveTheirUpperLimits",
     {{"efficiency", "1.0000000000000002"}, {"f", "2000.0000000000002"}, {"Ae", "50.00000000000001"}, {"Bm", "1.0000000000000002"}, {"Dmax", "1"}, {"ACVmax", "1000.0000000000001"}, {"ACVmin", "1000.0000000000002"}, {"Vo", "1000.0000000000001"}, {"Io", "100.00000000000001"}, {"Vf", "-1e-300"}},
     {},
     '.', 10,
     {
      {"in_efficiency", "1.0000000000000002", "warn", "warn outside (0, 1]", "1.0000000000000002 looks like %: 0.010000000000000002"},
      {"in_f", "2000.0000000000002", "warn", "warn outside [1, 2000]", "2000.0000000000002 looks like Hz: 2.0000000000000004 kHz"},
      {"in_Ae", "50.00000000000001", "warn", "warn outside [0.01, 50]", "50.00000000000001 looks like mm²: 0.5000000000000001 cm²"},
      {"in_Bm", "1.0000000000000002", "warn", "warn outside [0.01, 1]", "in T: 0.2, not 200 (mT)"},
      {"in_Dmax", "1", "fail", "fail outside (0, 1)", "1 looks like %: 0.01"},
      {"in_ACVmin", "1000.0000000000002", "warn", "warn > 1000.0000000000001 (ACVmax)", "ACVmin and ACVmax swapped"},
      {"in_ACVmax", "1000.0000000000001", "warn", "warn > 1000", "1000.0000000000001 looks like mV: 1.0000000000000002 V"},
      {"in_Vo", "1000.0000000000001", "warn", "warn > 1000", "1000.0000000000001 looks like mV: 1.0000000000000002 V"},
      {"in_Io", "100.00000000000001", "warn", "warn > 100", "100.00000000000001 looks like mA: 0.10000000000000002 A"},
      {"in_Vf", "-1e-300", "warn", "warn < 0", "a drop: 0.4, not -0.4"},
     }},
    {"InputsAtTheirLowerLimits",
     {{"efficiency", "1e-300"}, {"f", "1"}, {"Ae", "0.01"}, {"Bm", "0.01"}, {"Dmax", "1e-300"}, {"Vf", "-0"}},
     {},
     '.', 10,
     {
      {"in_efficiency", "1e-300", "ok", "warn outside (0, 1]", ""},
      {"in_f", "1", "ok", "warn outside [1, 2000]", ""},
      {"in_Ae", "0.01", "ok", "warn outside [0.01, 50]", ""},
      {"in_Bm", "0.01", "ok", "warn outside [0.01, 1]", ""},
      {"in_Dmax", "1e-300", "ok", "fail outside (0, 1)", ""},
      {"in_Vf", "-0", "ok", "warn < 0", ""},
     }},
    {"InputsJustBelowTheirLowerLimits",
     {{"efficiency", "0"}, {"f", "0.9999999999999999"}, {"Ae", "0.009999999999999998"}, {"Bm", "0.009999999999999998"}, {"Dmax", "0"}},
     {},
     '.', 10,
     {
      {"in_efficiency", "0", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"in_f", "0.9999999999999999", "warn", "warn outside [1, 2000]", "in kHz: 65, not 65000"},
      {"in_Ae", "0.009999999999999998", "warn", "warn outside [0.01, 50]", "cm², not mm²"},
      {"in_Bm", "0.009999999999999998", "warn", "warn outside [0.01, 1]", "in T: 0.2, not 200 (mT)"},
      {"in_Dmax", "0", "fail", "fail outside (0, 1)", "a fraction: 0.5, not 50"},
     }},
    {"TypedInOtherUnits",
     {{"efficiency", "86"}, {"f", "65000"}, {"Ae", "119"}, {"Bm", "200"}, {"Dmax", "50"}, {"ACVmax", "265000"}, {"Vo", "12000"}, {"Io", "5000"}},
     {},
     '.', 10,
     {
      {"in_efficiency", "86", "warn", "warn outside (0, 1]", "86 looks like %: 0.86"},
      {"in_f", "65000", "warn", "warn outside [1, 2000]", "65000 looks like Hz: 65 kHz"},
      {"in_Ae", "119", "warn", "warn outside [0.01, 50]", "119 looks like mm²: 1.19 cm²"},
      {"in_Bm", "200", "warn", "warn outside [0.01, 1]", "200 looks like mT: 0.2 T"},
      {"in_Dmax", "50", "fail", "fail outside (0, 1)", "50 looks like %: 0.5"},
      {"in_ACVmax", "265000", "warn", "warn > 1000", "265000 looks like mV: 265 V"},
      {"in_Vo", "12000", "warn", "warn > 1000", "12000 looks like mV: 12 V"},
      {"in_Io", "5000", "warn", "warn > 100", "5000 looks like mA: 5 A"},
     }},
    {"TypedInGaussAndNoUnitFits",
     {{"Bm", "2000"}, {"f", "3000000"}, {"Io", "1e7"}},
     {},
     '.', 10,
     {
      {"in_Bm", "2000", "warn", "warn outside [0.01, 1]", "2000 looks like G: 0.2 T"},
      {"in_f", "3e+06", "warn", "warn outside [1, 2000]", "in kHz: 65, not 65000"},
      {"in_Io", "1e+07", "warn", "warn > 100", "in A: 5, not 5000 (mA)"},
     }},
    {"NegativeAndZeroConditions",
     {{"efficiency", "-0.86"}, {"Bm", "-0.2"}, {"ACVmin", "0"}, {"ACVmax", "-265"}, {"Vo", "0"}, {"Io", "-5"}},
     {},
     '.', 10,
     {
      {"in_efficiency", "-0.86", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"in_Bm", "-0.2", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"in_ACVmin", "0", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"in_ACVmax", "-265", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"in_Vo", "0", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"in_Io", "-5", "fail", "fail ≤ 0", "impossible: not above 0"},
     }},
    {"DmaxTypedInPercent",
     {{"Dmax", "50"}, {"n", "-7.69420671494404"}, {"Ns", "-7.79219396520435"}, {"Lp", "6007.61906030236"}},
     {},
     '.', 10,
     {
      {"in_Dmax", "50", "fail", "fail outside (0, 1)", "50 looks like %: 0.5"},
      {"D", "-78.94736842105088", "fail", "fail outside (0, 1)", "impossible: outside (0, 1)"},
      {"Ipk", "", "n/a", "", "D is impossible"},
      {"Vor", "-95.4081632653061", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"Bpk", "", "n/a", "", "Ipk is n/a"},
      {"AL", "1671302.9406862385", "info", "", ""},
      {"gap", "8.947498784958339e-05", "fail", "fail ≤ 0, fail < 0.051, warn < 0.1", "too thin to hold"},
      {"Ns_whole", "-7", "fail", "fail < 1", "impossible: fewer than one turn"},
      {"Np_whole", "", "n/a", "", "Ns_whole is impossible"},
      {"D_ccm", "", "n/a", "", "Vor is impossible"},
      {"Ipk_ccm", "", "n/a", "", "D_ccm is n/a"},
      {"mode_low", "", "n/a", "", "Vor is impossible"},
      {"Np_min", "", "n/a", "", "Ipk is n/a"},
      {"Ns_prop", "", "n/a", "", "Np_min_prop is n/a"},
      {"Np_prop", "", "n/a", "", "Ns_prop is n/a"},
     }},
    {"NegativeOutputCurrent",
     {{"Io", "-5"}, {"Pin", "-69.7674418604651"}, {"Lp", "-0.233136305376967"}, {"Dp", "NAN"}, {"Ds", "NAN"}},
     {},
     '.', 10,
     {
      {"in_Io", "-5", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"Ipk", "-3.034448451685113", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"Iprms", "", "n/a", "", "Ipk is impossible"},
      {"Bpk", "", "n/a", "", "Ipk is impossible"},
      {"AL", "-64.85787278556897", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"Ipk_ccm", "-2.9847033951001114", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"Lp_prop", "", "n/a", "", "Ipk_ccm is impossible"},
      {"mode_low", "1.033333333333331", "info", "", "discontinuous conduction, KDP"},
      {"P_budget", "-9.767441860465114", "fail", "fail ≤ 0", "impossible: not above 0"},
     }},
    {"ProposalOnEtd29In3C95",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}},
     '.', 10,
     {
      {"D_ccm", "0.49999999999999994", "info", "", ""},
      {"Ipk_ccm", "2.9847033951001114", "info", "", ""},
      {"Ipr_ripple", "2.9847033951001114", "info", "", ""},
      {"Ipr_rms", "1.2185000585913082", "info", "", ""},
      {"Ispk_ccm", "22.505626406601642", "info", "", ""},
      {"Isr_rms", "9.187883506313492", "info", "", ""},
      {"Isr_ripple", "7.708255530636456", "info", "", ""},
      {"Ipr_rms_lim", "1.2388083929011633", "info", "", ""},
      {"Isr_rms_lim", "9.341014898085383", "info", "", ""},
      {"mode_low", "1.033333333333331", "info", "", "discontinuous conduction, KDP"},
      {"mode_high", "1.7838447143109077", "info", "", "discontinuous conduction, KDP"},
      {"Np_min", "29.724373986669125", "info", "", ""},
      {"Np_ratio", "2.0170231729055215", "info", "", ""},
      {"Lp_prop", "0.24097227564102566", "info", "", ""},
      {"Np_min_prop", "30.723443223443216", "info", "", ""},
      {"Ns_prop", "5", "info", "", ""},
      {"Np_prop", "38", "info", "", ""},
      {"AL_prop", "166.87830723062717", "info", "", ""},
      {"Bpk_prop", "0.15905147484094853", "ok", "warn > 0.2 (Bm), fail > 0.41000000000000003 (Bsat)", ""},
      {"dB_prop", "0.15905147484094853", "info", "", ""},
      {"Fring", "1.3958753768853995", "info", "", ""},
      {"gap_prop", "1.1985586099269598", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"gap_leg", "0.5992793049634799", "info", "", ""},
      {"Dp_prop", "0.53", "info", "", ""},
      {"Ds_prop", "1.5", "info", "", ""},
      {"Dp_ins", "0.5731823546620277", "info", "", ""},
      {"Ds_ins", "1.6222142113076254", "info", "", ""},
      {"layers_p", "2", "info", "", ""},
      {"layers_s", "1", "info", "", ""},
      {"Ku_ins", "0.5767872751316001", "ok", "fail > 1", ""},
      {"Pcore", "0.0655166019482901", "info", "", ""},
      {"Pcu_dc_p", "0.11470266523098334", "info", "", ""},
      {"Pcu_ac_p", "0.5381957015761131", "info", "", ""},
      {"Pcu_dc_s", "0.1071294781834993", "info", "", ""},
      {"Pcu_ac_s", "0.614375901420589", "info", "", ""},
      {"P_budget", "9.767441860465114", "info", "", ""},
      {"Ptotal", "1.4399203483594747", "ok", "warn > 4.883720930232557 (0.5·P_budget), fail > 9.767441860465114 (P_budget)", ""},
      {"Rth_Ve", "21.26463684614542", "info", "", ""},
      {"dT", "30.619383295239437", "info", "", ""},
      {"Tcore_est", "70.61938329523943", "ok", "warn > 100 (Tcore), fail > 100 (Tmax)", ""},
      {"Bpk_whole", "0.09908124662223043", "ok", "warn > 0.2 (Bm), fail > 0.41000000000000003 (Bsat)", ""},
      {"AL_whole", "64.76008482693528", "info", "", ""},
      {"gap_whole", "2.256848844606829", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"Pcu_whole", "1.2559436338944756", "info", "", ""},
     }},
    {"ContinuousAtKrp0p4",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}, {"KRP", "0.4"}, {"Vds_on", "7.5"}, {"margin", "2.5"}, {"Tambient", "55"}, {"Ilim", "3.4"}},
     '.', 10,
     {
      {"D_ccm", "0.5208913649025069", "info", "", ""},
      {"Ipk_ccm", "1.7906225248010361", "info", "", ""},
      {"Ipr_ripple", "0.7162490099204145", "info", "", ""},
      {"Ipr_rms", "1.0445879955886572", "info", "", ""},
      {"Ispk_ccm", "13.5018714571691", "info", "", ""},
      {"Isr_rms", "7.554024282017555", "info", "", ""},
      {"Isr_ripple", "5.6624449536671735", "info", "", ""},
      {"Ipr_rms_lim", "1.9834438223634365", "info", "", ""},
      {"Isr_rms_lim", "14.343437660996425", "info", "", ""},
      {"mode_low", "1.0329337258563172", "info", "", "discontinuous conduction, KDP"},
      {"mode_high", "1.7994064347025567", "info", "", "discontinuous conduction, KDP"},
      {"Np_min", "33.305186482423856", "info", "", ""},
      {"Np_ratio", "1.800162601187104", "info", "", ""},
      {"Lp_prop", "1.0461196926642127", "info", "", ""},
      {"Np_min_prop", "149.4456703806018", "info", "", ""},
      {"Ns_prop", "20", "info", "", ""},
      {"Np_prop", "151", "info", "", ""},
      {"AL_prop", "45.88043036113384", "info", "", ""},
      {"Bpk_prop", "0.10424650705784831", "ok", "warn > 0.2 (Bm), fail > 0.41000000000000003 (Bsat)", ""},
      {"dB_prop", "0.04169860282313933", "info", "", ""},
      {"Fring", "2.1848706250562158", "info", "", ""},
      {"gap_prop", "7.068944262447463", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"gap_leg", "3.5344721312237315", "info", "", ""},
      {"Dp_prop", "0.67", "info", "", ""},
      {"Ds_prop", "1.8", "info", "", ""},
      {"Dp_ins", "0.7245890143840727", "info", "", ""},
      {"Ds_ins", "1.9466570535691505", "info", "", ""},
      {"layers_p", "8", "info", "", ""},
      {"layers_s", "3", "info", "", ""},
      {"Ku_ins", "2.4243090157875065", "fail", "fail > 1", "more than the window holds"},
      {"Pcore", "0.0014266818813843875", "info", "", ""},
      {"Pcu_dc_p", "0.28521278787743526", "info", "", ""},
      {"Pcu_ac_p", "21.01590754516496", "info", "", ""},
      {"Pcu_dc_s", "0.25175619696339335", "info", "", ""},
      {"Pcu_ac_s", "10.532419693115385", "info", "", ""},
      {"P_budget", "9.767441860465114", "info", "", ""},
      {"Ptotal", "32.08672290500256", "fail", "warn > 4.883720930232557 (0.5·P_budget), fail > 9.767441860465114 (P_budget)", "more than the efficiency allows"},
      {"Rth_Ve", "21.26463684614542", "info", "", ""},
      {"dT", "682.3125101577757", "info", "", ""},
      {"Tcore_est", "737.3125101577757", "fail", "warn > 100 (Tcore), fail > 100 (Tmax)", "hotter than Tmax"},
     }},
    {"AnotherMaterialAndRth",
     {{"f", "100"}},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C94"}, {"Rth", "18.5"}, {"Tcu", "80"}, {"S1", "0.6"}},
     '.', 10,
     {
      {"Pcore", "0.14324511721113534", "info", "", ""},
      {"Pcu_ac_p", "0.2056982062469738", "info", "", ""},
      {"Pcu_ac_s", "0.3432632983843371", "info", "", ""},
      {"Ptotal", "0.8179142815971346", "ok", "warn > 4.883720930232557 (0.5·P_budget), fail > 9.767441860465114 (P_budget)", ""},
      {"dT", "15.13141420954699", "info", "", ""},
      {"Tcore_est", "55.13141420954699", "ok", "warn > 100 (Tcore), fail > 100 (Tmax)", ""},
      {"Dp_ins", "0.684227057829977", "info", "", ""},
      {"layers_p", "1", "info", "", ""},
      {"Ku_ins", "0.5459830689445176", "ok", "fail > 1", ""},
     }},
    {"NoSteinmetzRangeHoldsF",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C96"}},
     '.', 10,
     {
      {"Pcore", "", "n/a", "", "no Steinmetz range of 3C96 holds f"},
      {"Ptotal", "", "n/a", "", "Pcore is n/a"},
     }},
    {"ParametersOutsideTheirRanges",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "0"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}, {"KRP", "0"}, {"Vds_on", "-1"}, {"S1", "1.5"}, {"margin", "-1"}, {"Rth", "-3"}},
     '.', 10,
     {
      {"Ipk_ccm", "", "n/a", "", "KRP is outside (0, 1]"},
      {"D_ccm", "", "n/a", "", "Vds_on is below 0"},
      {"Dp_ins", "", "n/a", "", "Dp_prop is n/a"},
      {"layers_p", "", "n/a", "", "Np_prop is n/a"},
      {"Fring", "", "n/a", "", "Np_prop is n/a"},
      {"dT", "", "n/a", "", "Ptotal is n/a"},
     }},
    {"KrpAboveOne",
     {},
     {{"KRP", "1.5"}},
     '.', 10,
     {
      {"Ipk_ccm", "", "n/a", "", "KRP is outside (0, 1]"},
      {"Lp_prop", "", "n/a", "", "Ipk_ccm is n/a"},
     }},
    {"NoTurnFitsTheWidth",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "0.1"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}},
     '.', 10,
     {
      {"layers_p", "38", "info", "", ""},
      {"layers_s", "", "n/a", "", "no turn fits the winding width"},
      {"Ku_ins", "", "n/a", "", "layers_s is n/a"},
     }},
    {"ModeBoundaryJustBelow",
     {{"Lp", "0.24097227564102558"}},
     {},
     '.', 10,
     {
      {"mode_low", "1.0000000000000002", "info", "", "discontinuous conduction, KDP"},
     }},
    {"ModeBoundaryAt",
     {{"Lp", "0.2409722756410256"}},
     {},
     '.', 10,
     {
      {"mode_low", "1", "info", "", "the boundary of the modes"},
     }},
    {"ModeBoundaryJustAbove",
     {{"Lp", "0.24097227564102564"}},
     {},
     '.', 10,
     {
      {"mode_low", "1", "info", "", "the boundary of the modes"},
     }},
    {"ContinuousAtBothLines",
     {{"Lp", "2"}},
     {},
     '.', 10,
     {
      {"mode_low", "0.21506047018997235", "info", "", "continuous conduction, KRP"},
      {"mode_high", "0.4717624180145761", "info", "", "continuous conduction, KRP"},
     }},
    {"EfficiencyWithHalfTheBudgetJustBelow",
     {{"efficiency", "0.9587222833470284"}},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}},
     '.', 10,
     {
      {"P_budget", "2.879840696718951", "info", "", ""},
      {"Ptotal", "1.4399203483594747", "ok", "warn > 1.4399203483594756 (0.5·P_budget), fail > 2.879840696718951 (P_budget)", ""},
     }},
    {"EfficiencyWithHalfTheBudgetAt",
     {{"efficiency", "0.9587222833470285"}},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}},
     '.', 10,
     {
      {"P_budget", "2.879840696718943", "info", "", ""},
      {"Ptotal", "1.4399203483594747", "warn", "warn > 1.4399203483594716 (0.5·P_budget), fail > 2.879840696718943 (P_budget)", "more than half of the loss the efficiency allows"},
     }},
    {"TmaxEstimateAt",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}, {"Tcore", "60"}, {"Tmax", "70.70336252085353"}},
     '.', 10,
     {
      {"Tcore_est", "70.70336252085353", "warn", "warn > 60 (Tcore), fail > 70.70336252085353 (Tmax)", "hotter than Tcore, at which the core loss and Bsat were taken"},
     }},
    {"TmaxEstimateJustBelow",
     {},
     {{"Aw", "0.9120000000000001"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}, {"Tcore", "60"}, {"Tmax", "70.70336252085352"}},
     '.', 10,
     {
      {"Tcore_est", "70.70336252085353", "fail", "warn > 60 (Tcore), fail > 70.70336252085352 (Tmax)", "hotter than Tmax"},
     }},
    {"AwJustTooSmallForTheLayers",
     {},
     {{"Aw", "0.5260299949200192"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}},
     '.', 10,
     {
      {"Ku_ins", "1.0000000000000002", "fail", "fail > 1", "more than the window holds"},
     }},
    {"AwJustLargeEnoughForTheLayers",
     {},
     {{"Aw", "0.5260299949200193"}, {"MLT", "5.277875658030853"}, {"bw", "1.9"}, {"G", "2.2"}, {"Ve", "5.425972536902368"}, {"AL0", "2860"}, {"material", "3C95"}},
     '.', 10,
     {
      {"Ku_ins", "1", "ok", "fail > 1", ""},
     }},
    {"PrimaryTwoSkinDepthsBelow",
     {{"Dp", "0.5943447764131219"}},
     {},
     '.', 10,
     {
      {"Dp_delta", "1.9999999999999996", "ok", "warn > 2", ""},
     }},
    {"PrimaryTwoSkinDepthsAt",
     {{"Dp", "0.594344776413122"}},
     {},
     '.', 10,
     {
      {"Dp_delta", "2", "ok", "warn > 2", ""},
     }},
    {"PrimaryTwoSkinDepthsAbove",
     {{"Dp", "0.5943447764131221"}},
     {},
     '.', 10,
     {
      {"Dp_delta", "2.0000000000000004", "warn", "warn > 2", "use litz or thinner strands"},
     }},
    {"JmaxJustBelowJp",
     {},
     {{"Jmax", "6.5673003894257596"}},
     '.', 10,
     {
      {"Jp", "6.56730038942576", "warn", "warn > 6.5673003894257596 (Jmax)", "above Jmax"},
      {"litz_p", "4", "info", "", ""},
     }},
    {"JmaxAtJp",
     {},
     {{"Jmax", "6.56730038942576"}},
     '.', 10,
     {
      {"Jp", "6.56730038942576", "ok", "warn > 6.56730038942576 (Jmax)", ""},
      {"litz_p", "4", "info", "", ""},
     }},
    {"JmaxJustAboveJp",
     {},
     {{"Jmax", "6.567300389425761"}},
     '.', 10,
     {
      {"Jp", "6.56730038942576", "ok", "warn > 6.567300389425761 (Jmax)", ""},
      {"litz_p", "4", "info", "", ""},
     }},
    {"BmJustBelowBpk",
     {{"Bm", "0.09915602492156798"}},
     {},
     '.', 10,
     {
      {"Bpk", "0.099156024921568", "warn", "warn > 0.09915602492156798 (Bm), fail > 0.39 (Bsat)", "above Bm"},
     }},
    {"BmAtBpk",
     {{"Bm", "0.099156024921568"}},
     {},
     '.', 10,
     {
      {"Bpk", "0.099156024921568", "ok", "warn > 0.099156024921568 (Bm), fail > 0.39 (Bsat)", ""},
     }},
    {"BsatAtBpk",
     {{"Bm", "0.05"}},
     {{"Bsat", "0.099156024921568"}},
     '.', 10,
     {
      {"Bpk", "0.099156024921568", "warn", "warn > 0.05 (Bm), fail > 0.099156024921568 (Bsat)", "above Bm"},
     }},
    {"BsatJustBelowBpk",
     {{"Bm", "0.05"}},
     {{"Bsat", "0.09915602492156798"}},
     '.', 10,
     {
      {"Bpk", "0.099156024921568", "fail", "warn > 0.05 (Bm), fail > 0.09915602492156798 (Bsat)", "above Bsat: the core saturates"},
     }},
    {"BVdssWithVdsAtItsMargin",
     {},
     {{"BVdss", "572.2406600320779"}},
     '.', 10,
     {
      {"Vds", "515.0165940288701", "ok", "warn > 515.0165940288701 (90 % of BVdss), fail > 572.2406600320779 (BVdss)", ""},
     }},
    {"BVdssWithVdsJustAboveItsMargin",
     {},
     {{"BVdss", "572.2406600320778"}},
     '.', 10,
     {
      {"Vds", "515.0165940288701", "warn", "warn > 515.01659402887 (90 % of BVdss), fail > 572.2406600320778 (BVdss)", "above 90 % of BVdss"},
     }},
    {"BVdssAtVds",
     {},
     {{"BVdss", "515.0165940288701"}},
     '.', 10,
     {
      {"Vds", "515.0165940288701", "warn", "warn > 463.51493462598313 (90 % of BVdss), fail > 515.0165940288701 (BVdss)", "above 90 % of BVdss"},
     }},
    {"BVdssJustBelowVds",
     {},
     {{"BVdss", "515.01659402887"}},
     '.', 10,
     {
      {"Vds", "515.0165940288701", "fail", "warn > 463.514934625983 (90 % of BVdss), fail > 515.01659402887 (BVdss)", "above BVdss"},
     }},
    {"VrrmAtVrr",
     {},
     {{"VRRM", "61.70166594607477"}},
     '.', 10,
     {
      {"Vrr", "61.70166594607477", "warn", "warn > 49.36133275685982 (80 % of VRRM), fail > 61.70166594607477 (VRRM)", "above 80 % of VRRM"},
     }},
    {"VrrmWithVrrAtItsMargin",
     {},
     {{"VRRM", "77.12708243259345"}},
     '.', 10,
     {
      {"Vrr", "61.70166594607477", "ok", "warn > 61.70166594607477 (80 % of VRRM), fail > 77.12708243259345 (VRRM)", ""},
     }},
    {"VrrmWithVrrJustAboveItsMargin",
     {},
     {{"VRRM", "77.12708243259344"}},
     '.', 10,
     {
      {"Vrr", "61.70166594607477", "warn", "warn > 61.701665946074755 (80 % of VRRM), fail > 77.12708243259344 (VRRM)", "above 80 % of VRRM"},
     }},
    {"VrrmWithAnotherDerating",
     {},
     {{"VRRM", "70"}, {"kVRRM", "0.85"}},
     '.', 10,
     {
      {"Vrr", "61.70166594607477", "warn", "warn > 59.5 (85 % of VRRM), fail > 70 (VRRM)", "above 85 % of VRRM"},
     }},
    {"DeratingOutsideItsRange",
     {},
     {{"VRRM", "70"}, {"kVRRM", "1.2"}},
     '.', 10,
     {
      {"Vrr", "", "n/a", "", "kVRRM is outside (0, 1]"},
     }},
    {"VrrmJustBelowVrr",
     {},
     {{"VRRM", "61.70166594607476"}},
     '.', 10,
     {
      {"Vrr", "61.70166594607477", "fail", "warn > 49.36133275685981 (80 % of VRRM), fail > 61.70166594607476 (VRRM)", "above VRRM"},
     }},
    {"GapClosedBelow",
     {{"Np", "60"}},
     {{"AL0", "64.76008482693527"}},
     '.', 10,
     {
      {"gap", "-5.570792045849344e-16", "fail", "fail ≤ 0, fail < 0.051, warn < 0.1", "no gap gives Lp with Np turns"},
     }},
    {"GapClosedAt",
     {{"Np", "60"}},
     {{"AL0", "64.76008482693528"}},
     '.', 10,
     {
      {"gap", "0", "fail", "fail ≤ 0, fail < 0.051, warn < 0.1", "no gap gives Lp with Np turns"},
     }},
    {"GapClosedAbove",
     {{"Np", "60"}},
     {{"AL0", "64.7600848269353"}},
     '.', 10,
     {
      {"gap", "5.570792045849344e-16", "fail", "fail ≤ 0, fail < 0.051, warn < 0.1", "too thin to hold"},
     }},
    {"GapThinnestBelow",
     {{"Ae", "1.21"}, {"Lp", "10.7169762289476"}},
     {},
     '.', 10,
     {
      {"gap", "0.05099999999999999", "fail", "fail ≤ 0, fail < 0.051, warn < 0.1", "too thin to hold"},
     }},
    {"GapThinnestAt",
     {{"Ae", "1.21"}, {"Lp", "10.716976228947598"}},
     {},
     '.', 10,
     {
      {"gap", "0.051", "warn", "fail ≤ 0, fail < 0.051, warn < 0.1", "too thin to make reliably"},
     }},
    {"GapThinnestAbove",
     {{"Ae", "1.21"}, {"Lp", "10.716976228947596"}},
     {},
     '.', 10,
     {
      {"gap", "0.051000000000000004", "warn", "fail ≤ 0, fail < 0.051, warn < 0.1", "too thin to make reliably"},
     }},
    {"GapReliableBelow",
     {{"Ae", "1.21"}, {"Lp", "5.4656578767632755"}},
     {},
     '.', 10,
     {
      {"gap", "0.09999999999999999", "warn", "fail ≤ 0, fail < 0.051, warn < 0.1", "too thin to make reliably"},
     }},
    {"GapReliableAt",
     {{"Ae", "1.21"}, {"Lp", "5.465657876763275"}},
     {},
     '.', 10,
     {
      {"gap", "0.1", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
     }},
    {"GapReliableAbove",
     {{"Ae", "1.21"}, {"Lp", "5.465657876763274"}},
     {},
     '.', 10,
     {
      {"gap", "0.10000000000000003", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
     }},
    {"NegativeLp",
     {{"Lp", "-0.233136305376967"}},
     {},
     '.', 10,
     {
      {"AL", "-64.85787278556897", "fail", "fail ≤ 0", "impossible: not above 0"},
      {"gap", "-2.305653945902264", "fail", "fail ≤ 0, fail < 0.051, warn < 0.1", "no gap gives Lp with Np turns"},
      {"Dhigh", "", "n/a", "", "root of a negative number"},
     }},
    {"AwJustTooSmall",
     {},
     {{"Aw", "0.7061315733704955"}},
     '.', 10,
     {
      {"Ku", "0.30000000000000004", "warn", "warn > 0.3", "may not fit the window"},
     }},
    {"AwJustLargeEnough",
     {},
     {{"Aw", "0.7061315733704956"}},
     '.', 10,
     {
      {"Ku", "0.3", "ok", "warn > 0.3", ""},
     }},
    {"DiametersWhoseAreaDependsOnTheOrder",
     {{"Dp", "0.482"}, {"Ds", "1.26"}},
     {{"Aw", "1.5"}, {"MLT", "5"}},
     '.', 10,
     {
      {"Jp", "6.733345335766738", "warn", "warn > 6 (Jmax)", "above Jmax"},
      {"Js", "7.552557152277316", "warn", "warn > 6 (Jmax)", "above Jmax"},
      {"Ku", "0.13902742253141867", "ok", "warn > 0.3", ""},
      {"Pcu", "1.2027765147144474", "info", "", ""},
     }},
    {"SkinDepthWhoseValueDependsOnTheOrder",
     {{"f", "60.8"}},
     {{"Tcu", "91.3"}},
     '.', 10,
     {
      {"delta", "0.30324245638094705", "info", "", ""},
      {"Dp_delta", "1.6094557322992384", "ok", "warn > 2", ""},
      {"Ds_delta", "4.1662319398318886", "warn", "warn > 2", "use litz or thinner strands"},
      {"litz_d", "0.3", "info", "", ""},
     }},
    {"DpAtAnIecDiameter",
     {{"Dp", "0.5"}},
     {},
     '.', 10,
     {
      {"Dp_IEC", "0.5", "info", "", ""},
      {"Dp_AWG", "24", "info", "", ""},
     }},
    {"DpJustAboveAnIecDiameter",
     {{"Dp", "0.5000000000000001"}},
     {},
     '.', 10,
     {
      {"Dp_IEC", "0.53", "info", "", ""},
     }},
    {"DpAtAnAwgDiameter",
     {{"Dp", "0.51054"}},
     {},
     '.', 10,
     {
      {"Dp_AWG", "24", "info", "", ""},
     }},
    {"DpJustAboveAnAwgDiameter",
     {{"Dp", "0.5105400000000001"}},
     {},
     '.', 10,
     {
      {"Dp_AWG", "23", "info", "", ""},
     }},
    {"DpThinnerThanAwg56",
     {{"Dp", "0.001"}},
     {},
     '.', 10,
     {
      {"Dp_IEC", "0.01", "info", "", ""},
      {"Dp_AWG", "56", "info", "", ""},
     }},
    {"DsAtTheLargestSizes",
     {{"Ds", "5"}},
     {},
     '.', 10,
     {
      {"Ds_IEC", "5", "info", "", ""},
      {"Ds_AWG", "4", "info", "", ""},
     }},
    {"DsAboveTheLargestIec",
     {{"Ds", "5.000000000000001"}},
     {},
     '.', 10,
     {
      {"Ds_IEC", "", "n/a", "", "above the largest IEC diameter"},
      {"Ds_AWG", "4", "info", "", ""},
     }},
    {"DsAt0000",
     {{"Ds", "11.684"}},
     {},
     '.', 10,
     {
      {"Ds_AWG", "0000", "info", "", ""},
     }},
    {"DsAbove0000",
     {{"Ds", "11.684000000000001"}},
     {},
     '.', 10,
     {
      {"Ds_AWG", "", "n/a", "", "above AWG 0000"},
     }},
    {"SkinDepthBelowEveryIecDiameter",
     {{"f", "2000000"}},
     {},
     '.', 10,
     {
      {"in_f", "2e+06", "warn", "warn outside [1, 2000]", "2e+06 looks like Hz: 2000 kHz"},
      {"delta", "0.0016941432702557088", "info", "", ""},
      {"litz_d", "", "n/a", "", "below the smallest IEC diameter"},
      {"litz_p", "", "n/a", "", "litz_d is n/a"},
      {"litz_s", "", "n/a", "", "litz_d is n/a"},
      {"litz_AWG", "", "n/a", "", "f outside the litz table's 60 Hz to 2.8 MHz"},
     }},
    {"LitzStrandBelow60Hz",
     {{"f", "0.05999999999999999"}},
     {},
     '.', 10,
     {
      {"litz_AWG", "", "n/a", "", "f outside the litz table's 60 Hz to 2.8 MHz"},
     }},
    {"LitzStrandAt60Hz",
     {{"f", "0.06"}},
     {},
     '.', 10,
     {
      {"litz_AWG", "28", "info", "", ""},
     }},
    {"LitzStrandAt1kHz",
     {{"f", "1"}},
     {},
     '.', 10,
     {
      {"litz_AWG", "30", "info", "", ""},
     }},
    {"LitzStrandJustBelow1kHz",
     {{"f", "0.9999999999999999"}},
     {},
     '.', 10,
     {
      {"litz_AWG", "28", "info", "", ""},
     }},
    {"LitzStrandAt2p8MHz",
     {{"f", "2800"}},
     {},
     '.', 10,
     {
      {"litz_AWG", "", "n/a", "", "f outside the litz table's 60 Hz to 2.8 MHz"},
     }},
    {"TextsThatAreNoNumber",
     {{"n", "abc"}, {"Dp", "NAN"}, {"Ns", "1E400"}},
     {{"Aw", "1.5"}, {"MLT", "5"}},
     '.', 10,
     {
      {"D", "", "n/a", "", "n is not a number"},
      {"Ipk", "", "n/a", "", "D is n/a"},
      {"Iprms", "", "n/a", "", "Ipk is n/a"},
      {"Vor", "", "n/a", "", "n is not a number"},
      {"Dp_delta", "", "n/a", "", "Dp is not a number"},
      {"Jp", "", "n/a", "", "Iprms is n/a"},
      {"Dp_IEC", "", "n/a", "", "Dp is not a number"},
      {"Dp_AWG", "", "n/a", "", "Dp is not a number"},
      {"Ku", "", "n/a", "", "Dp is not a number"},
      {"Pcu", "", "n/a", "", "Iprms is n/a"},
      {"Ns_whole", "", "n/a", "", "Ns is not a number"},
      {"Np_whole", "", "n/a", "", "n is not a number"},
     }},
    {"IlimStandsInForIpk",
     {{"n", "abc"}},
     {{"Ilim", "3"}},
     '.', 10,
     {
      {"Ipk", "", "n/a", "", "D is n/a"},
      {"Bpk", "0.09803036021241743", "ok", "warn > 0.2 (Bm), fail > 0.39 (Bsat)", ""},
     }},
    {"ZeroDivisorsInTheDesign",
     {{"Vo", "0"}, {"DCVmin", "0"}, {"Np", "0"}, {"f", "0"}},
     {},
     '.', 10,
     {
      {"D", "", "n/a", "", "division by zero"},
      {"Ipk", "", "n/a", "", "D is n/a"},
      {"Bpk", "", "n/a", "", "Ipk is n/a"},
      {"AL", "", "n/a", "", "division by zero"},
      {"delta", "", "n/a", "", "division by zero"},
      {"Dp_delta", "", "n/a", "", "delta is n/a"},
      {"litz_d", "", "n/a", "", "delta is n/a"},
     }},
    {"ZeroParameters",
     {},
     {{"Jmax", "0"}, {"Aw", "0"}},
     '.', 10,
     {
      {"Jp", "6.56730038942576", "warn", "warn > 0 (Jmax)", "above Jmax"},
      {"litz_p", "", "n/a", "", "division by zero"},
      {"litz_s", "", "n/a", "", "division by zero"},
      {"Ku", "", "n/a", "", "division by zero"},
     }},
    {"NegativeRoots",
     {{"DCVmin", "-200"}, {"Pin", "-69.7674418604651"}},
     {{"Tcu", "-300"}},
     '.', 10,
     {
      {"D", "-0.8262150220913105", "fail", "fail outside (0, 1)", "impossible: outside (0, 1)"},
      {"Iprms", "", "n/a", "", "Ipk is n/a"},
      {"Isrms", "", "n/a", "", "Ispk is n/a"},
      {"Dhigh", "", "n/a", "", "root of a negative number"},
      {"delta", "", "n/a", "", "root of a negative number"},
      {"litz_d", "", "n/a", "", "delta is n/a"},
     }},
    {"Overflow",
     {{"Np", "1e200"}, {"Ns", "1e300"}},
     {},
     '.', 10,
     {
      {"AL", "", "n/a", "", "overflow"},
      {"gap", "", "n/a", "", "overflow"},
      {"Bpk", "5.944874797333826e-200", "ok", "warn > 0.2 (Bm), fail > 0.39 (Bsat)", ""},
      {"Ns_whole", "1e+300", "info", "", ""},
     }},
    {"MissingParameters",
     {},
     {},
     '.', 10,
     {
      {"Vds", "515.0165940288701", "info", "", "no BVdss given"},
      {"Vrr", "61.70166594607477", "info", "", "no VRRM given"},
      {"gap", "2.305653945902264", "ok", "fail ≤ 0, fail < 0.051, warn < 0.1", ""},
      {"Ku", "", "n/a", "", "needs Aw"},
      {"Pcu", "", "n/a", "", "needs MLT"},
      {"Fring", "", "n/a", "", "needs G"},
      {"layers_p", "", "n/a", "", "needs bw"},
      {"Pcore", "", "n/a", "", "needs material"},
      {"Pcu_ac_p", "", "n/a", "", "needs MLT"},
      {"Rth_Ve", "", "n/a", "", "needs Ve"},
     }},
    {"CopperAt20DegreesAndSmallerSpike",
     {},
     {{"Tcu", "20"}, {"kspike", "0.3"}, {"MLT", "5"}},
     '.', 10,
     {
      {"Vds", "496.3165940288702", "info", "", "no BVdss given"},
      {"delta", "0.25920577860201116", "info", "", ""},
      {"Ds_delta", "4.8740364281276", "warn", "warn > 2", "use litz or thinner strands"},
      {"litz_d", "0.25", "info", "", ""},
      {"Pcu", "0.9019288562030687", "info", "", ""},
     }},
    {"CountStoppedAtStep7",
     {{"n", "abc"}},
     {},
     '.', 6,
     {
      {"in_f", "65", "ok", "warn outside [1, 2000]", ""},
      {"D", "", "n/a", "", "n is not a number"},
      {"Ipk", "", "n/a", "", "D is n/a"},
      {"Bpk", "", "n/a", "", "not computed"},
      {"delta", "0.297172388206561", "info", "", ""},
      {"Dp_delta", "", "n/a", "", "not computed"},
      {"Jp", "", "n/a", "", "not computed"},
      {"Ds_IEC", "", "n/a", "", "not computed"},
      {"Ns_whole", "", "n/a", "", "not computed"},
      {"Np_whole", "", "n/a", "", "not computed"},
     }},
    {"TurnsJustBelowHalfATurn",
     {{"n", "7.562499999999999"}, {"Ns", "8"}},
     {},
     '.', 10,
     {
      {"Ns_whole", "8", "info", "", ""},
      {"Np_whole", "60", "info", "", ""},
     }},
    {"TurnsAtHalfATurn",
     {{"n", "7.5625"}, {"Ns", "7.9"}},
     {},
     '.', 10,
     {
      {"Ns_whole", "8", "info", "", ""},
      {"Np_whole", "61", "info", "", ""},
     }},
    {"TurnsJustAboveWholeTurns",
     {{"n", "7.5"}, {"Ns", "8.000000000000002"}},
     {},
     '.', 10,
     {
      {"Ns_whole", "9", "info", "", ""},
      {"Np_whole", "68", "info", "", ""},
     }},
// ---- end of cases
};
// clang-format on

class DesignChecks : public ::testing::TestWithParam<ChecksCase> {};

TEST_P(DesignChecks, GiveTheValuesVerdictsLimitsAndReasonsWorkedOutApart) {
    const ChecksCase& c = GetParam();
    MemoryFieldStore fields = workedExample();
    for (const auto& [name, text] : c.fields)
        fields.setText(fieldOf(name), text);
    const ParameterValues parameters = parametersOf(c.parameters, c.separator);

    const CheckResults results = runChecks(fields, parameters, {c.separator, c.computedSteps});

    for (const Row& row : c.rows) {
        const CheckResult& result = results[indexOf(checkOf(row.check))];
        EXPECT_EQ(result.info().name, row.check);
        EXPECT_EQ(valueText(result, c.separator), row.value) << row.check;
        EXPECT_EQ(nameOf(result.verdict), row.verdict) << row.check;
        EXPECT_EQ(limitText(result, c.separator), row.limit) << row.check;
        EXPECT_EQ(reasonText(result), row.reason) << row.check;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChecksCase>& info) {
                             return std::string(info.param.name);
                         });

// The number of design steps whose results a check reads, directly or through the checks it
// reads: with fewer steps computed it is "not computed", with as many it has a value.
struct FirstStep {
    const char* check;
    int step;
};

// clang-format off
constexpr FirstStep kFirstSteps[] = {
// ---- first steps: python3 tests/checks_expected.py
    {"in_efficiency", 0},
    {"in_f", 0},
    {"in_Ae", 0},
    {"core_Ae", 0},
    {"in_Ae_core", 0},
    {"in_Bm", 0},
    {"in_Dmax", 0},
    {"in_ACVmin", 0},
    {"in_ACVmax", 0},
    {"in_Vo", 0},
    {"in_Io", 0},
    {"in_Vf", 0},
    {"D", 3},
    {"Ipk", 4},
    {"Iprms", 4},
    {"Ispk", 4},
    {"Isrms", 4},
    {"Vor", 3},
    {"DCVhigh", 0},
    {"Vds", 3},
    {"Vrr", 3},
    {"Bpk", 10},
    {"AL", 10},
    {"gap", 10},
    {"delta", 0},
    {"Dp_delta", 7},
    {"Ds_delta", 9},
    {"Jp", 7},
    {"Js", 9},
    {"Dp_IEC", 7},
    {"Ds_IEC", 9},
    {"Dp_AWG", 7},
    {"Ds_AWG", 9},
    {"litz_d", 0},
    {"litz_p", 4},
    {"litz_s", 4},
    {"litz_AWG", 0},
    {"Dhigh", 10},
    {"ton_min", 10},
    {"Ku", 9},
    {"Pcu", 9},
    {"Ns_whole", 8},
    {"Np_whole", 8},
    {"Bpk_whole", 10},
    {"AL_whole", 10},
    {"gap_whole", 10},
    {"Pcu_whole", 9},
    {"D_ccm", 3},
    {"Ipk_ccm", 4},
    {"Ipr_ripple", 4},
    {"Ipr_rms", 4},
    {"Ispk_ccm", 4},
    {"Isr_rms", 4},
    {"Isr_ripple", 4},
    {"Ipr_rms_lim", 4},
    {"Isr_rms_lim", 4},
    {"mode_low", 10},
    {"mode_high", 10},
    {"Np_min", 10},
    {"Np_ratio", 10},
    {"Lp_prop", 4},
    {"Np_min_prop", 4},
    {"Ns_prop", 4},
    {"Np_prop", 4},
    {"AL_prop", 4},
    {"Bpk_prop", 4},
    {"dB_prop", 4},
    {"Fring", 4},
    {"gap_prop", 4},
    {"gap_leg", 4},
    {"Dp_prop", 4},
    {"Ds_prop", 4},
    {"Dp_ins", 4},
    {"Ds_ins", 4},
    {"layers_p", 4},
    {"layers_s", 4},
    {"Ku_ins", 4},
    {"Pcore", 4},
    {"Pcu_dc_p", 4},
    {"Pcu_ac_p", 4},
    {"Pcu_dc_s", 4},
    {"Pcu_ac_s", 4},
    {"P_budget", 4},
    {"Ptotal", 4},
    {"Rth_Ve", 0},
    {"dT", 4},
    {"Tcore_est", 4},
// ---- end of first steps
};
// clang-format on

TEST(DesignChecks, ReadOnlyTheResultsOfTheStepsThatRan) {
    const MemoryFieldStore fields = workedExample();
    const ParameterValues parameters =
        parametersOf({{"Aw", "1.5"}, {"MLT", "5"}, {"core", "ETD29"}, {"material", "3C95"}}, '.');
    ASSERT_EQ(std::size(kFirstSteps), kCheckCount);
    for (int computed = 0; computed <= static_cast<int>(kDesignStepCount); ++computed) {
        const CheckResults results = runChecks(fields, parameters, {'.', computed});
        for (const FirstStep& first : kFirstSteps) {
            const CheckResult& result = results[indexOf(checkOf(first.check))];
            if (computed < first.step) {
                EXPECT_EQ(reasonText(result), "not computed") << first.check << " " << computed;
            } else {
                EXPECT_NE(result.verdict, Verdict::notAvailable) << first.check << " " << computed;
            }
        }
    }
}

TEST(DesignChecks, ReadTextsAsTheFieldsAreRead) {
    struct Reading {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    const Reading kReadings[] = {
        {"0,5", ',', 0.5},
        {"0.5", ',', std::nullopt},
        {"1.53846153846154E-5", '.', 1.53846153846154E-5},
        {"-0", '.', -0.0},
        {"12 V", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"NAN", '.', std::nullopt},
        {"1E400", '.', std::nullopt},  // an extended number beyond the range of double
    };
    for (const Reading& reading : kReadings) {
        const std::optional<double> value = readCheckNumber(reading.text, reading.separator);
        EXPECT_EQ(value.has_value(), reading.value.has_value()) << reading.text;
        if (value && reading.value) {
            EXPECT_EQ(testing::bitsOf(*value), testing::bitsOf(*reading.value)) << reading.text;
        }
    }
}

TEST(DesignChecks, TellTheParameterValuesThatTheyUsed) {
    const MemoryFieldStore fields = workedExample();
    ParameterValues parameters;
    CheckResults results = runChecks(fields, parameters, {});
    EXPECT_EQ(valueUsed(Parameter::Ilim, parameters, results), results[indexOf(Check::Ipk)].value);
    EXPECT_EQ(valueUsed(Parameter::Bsat, parameters, results), 0.39);
    EXPECT_EQ(valueUsed(Parameter::Aw, parameters, results), std::nullopt);
    parameters.set(Parameter::Ilim, 3);
    results = runChecks(fields, parameters, {});
    EXPECT_EQ(valueUsed(Parameter::Ilim, parameters, results), 3);
}

TEST(DesignChecks, AreNamedAsFrontEndsNameThem) {
    for (const CheckInfo& check : kChecks) {
        EXPECT_EQ(checkNamed(check.name), check.id);
        EXPECT_FALSE(check.meaning.empty() || check.unit.empty() || check.formula.empty() ||
                     check.source.empty() || ruleText(check).empty())
            << check.name;
    }
    for (const ParameterInfo& parameter : kParameters)
        EXPECT_EQ(parameterNamed(parameter.name), parameter.id);
    for (const std::string_view other : {"ipk", "Ilim ", "", "n", "Bm", "count"}) {
        EXPECT_EQ(checkNamed(other), std::nullopt) << other;
        EXPECT_EQ(parameterNamed(other), std::nullopt) << other;
    }
}

// Each rule in words, made from the numbers and names that decide the verdict, so that a changed
// threshold changes its text too.
TEST(DesignChecks, WriteTheirVerdictRulesFromTheirThresholds) {
    const std::pair<Check, std::string_view> kRules[] = {
        {Check::in_efficiency,
         "fail ≤ 0; ok in (0, 1]; else warn; above it, read in % where that fits"},
        {Check::in_f,
         "fail ≤ 0; ok from 1 to 2000; else warn; above it, read in Hz where that fits"},
        {Check::in_Ae,
         "fail ≤ 0; ok from 0.01 to 50; else warn; above it, read in mm² where that fits"},
        {Check::in_Bm,
         "fail ≤ 0; ok from 0.01 to 1; else warn; above it, read in mT or G where that fits"},
        {Check::in_Dmax, "ok in (0, 1); else fail; above it, read in % where that fits"},
        {Check::in_ACVmin, "fail ≤ 0; ok ≤ ACVmax < warn"},
        {Check::in_Io, "fail ≤ 0; ok ≤ 100 < warn; above it, read in mA where that fits"},
        {Check::in_Vf, "warn < 0 ≤ ok"},
        {Check::D, "fail outside (0, 1); info"},
        {Check::Ipk, "fail ≤ 0; info"},
        {Check::Vds, "with BVdss: ok ≤ 0.9·BVdss < warn ≤ BVdss < fail; else info"},
        {Check::Vrr, "with VRRM: ok ≤ kVRRM·VRRM < warn ≤ VRRM < fail; else info"},
        {Check::Bpk, "fail ≤ 0; fail > Bsat; warn > Bm; else ok"},
        {Check::gap, "fail ≤ 0; fail < 0.051; warn < 0.1; else ok"},
        {Check::Ds_delta, "warn > 2; else ok"},
        {Check::Jp, "warn > Jmax; else ok"},
        {Check::Dp_IEC, "info; n/a above 5.00"},
        {Check::Ds_AWG, "info; n/a above 0000"},
        {Check::litz_AWG, "info; n/a outside 60 Hz to 2.8 MHz"},
        {Check::Ku, "fail ≤ 0; warn > 0.3; else ok"},
        {Check::Ns_whole, "fail < 1; info"},
        {Check::mode_low,
         "fail ≤ 0; continuous conduction, KRP < 1; discontinuous conduction, KDP > 1; else the "
         "boundary of the modes"},
        {Check::Ku_ins, "fail ≤ 0; fail > 1; else ok"},
        {Check::Ptotal, "fail ≤ 0; fail > P_budget; warn > 0.5·P_budget; else ok"},
        {Check::Tcore_est, "fail > Tmax; warn > Tcore; else ok"},
    };
    for (const auto& [check, rule] : kRules)
        EXPECT_EQ(ruleText(infoOf(check)), rule) << nameOf(check);
}

// The rating's margin, written once, gives the limit and the reasons of both ratings.
TEST(DesignChecks, JudgeAgainstARatingWithItsMargin) {
    const MemoryFieldStore fields = workedExample();
    struct Rating {
        const char* parameter;
        const char* given;
        Check check;
        Verdict verdict;
        std::string_view limit;
        std::string_view reason;
    };
    // Vds of the worked example is √2·265 + 93.5·1.5 = 515.0166 V: 0.9·572 = 514.8 lies below
    // it, 0.9·573 = 515.7 above. Vrr is 12 + √2·265/7.54032258064516 = 61.7017 V: the diode's
    // 80 % (AN-23, step 6) of 77 V is 61.6, of 78 V 62.4; with kVRRM 0.85, 85 % of 73 V is 62.05.
    const Rating kRatings[] = {
        {"BVdss", "600", Check::Vds, Verdict::ok, "warn > 540 (90 % of BVdss), fail > 600 (BVdss)",
         ""},
        {"BVdss", "573", Check::Vds, Verdict::ok,
         "warn > 515.7 (90 % of BVdss), fail > 573 (BVdss)", ""},
        {"BVdss", "572", Check::Vds, Verdict::warn,
         "warn > 514.8000000000001 (90 % of BVdss), fail > 572 (BVdss)", "above 90 % of BVdss"},
        {"BVdss", "515", Check::Vds, Verdict::fail,
         "warn > 463.5 (90 % of BVdss), fail > 515 (BVdss)", "above BVdss"},
        {"VRRM", "78", Check::Vrr, Verdict::ok,
         "warn > 62.400000000000006 (80 % of VRRM), fail > 78 (VRRM)", ""},
        {"VRRM", "77", Check::Vrr, Verdict::warn, "warn > 61.6 (80 % of VRRM), fail > 77 (VRRM)",
         "above 80 % of VRRM"},
        {"VRRM", "61", Check::Vrr, Verdict::fail,
         "warn > 48.800000000000004 (80 % of VRRM), "
         "fail > 61 (VRRM)",
         "above VRRM"},
    };
    for (const Rating& rating : kRatings) {
        const CheckResults results =
            runChecks(fields, parametersOf({{rating.parameter, rating.given}}, '.'), {});
        const CheckResult& result = results[indexOf(rating.check)];
        EXPECT_EQ(result.verdict, rating.verdict) << rating.given;
        EXPECT_EQ(limitText(result), rating.limit) << rating.given;
        EXPECT_EQ(reasonText(result), rating.reason) << rating.given;
    }
    const CheckResults derated =
        runChecks(fields, parametersOf({{"VRRM", "73"}, {"kVRRM", "0.85"}}, '.'), {});
    EXPECT_EQ(limitText(derated[indexOf(Check::Vrr)]),
              "warn > 62.05 (85 % of VRRM), fail > 73 (VRRM)");
    const CheckResults unrated = runChecks(fields, {}, {});
    const CheckResult& vrr = unrated[indexOf(Check::Vrr)];
    EXPECT_EQ(vrr.verdict, Verdict::info);
    EXPECT_EQ(limitText(vrr), "");
    EXPECT_EQ(reasonText(vrr), "no VRRM given");
}

// The constants of the notation are the doubles nearest to their written forms, and the notation
// is written from them.
TEST(DesignChecks, WriteTheirNotationFromItsConstants) {
    const std::pair<const constants::Constant*, std::uint64_t> kConstants[] = {
        {&constants::kPi, 0x400921FB54442D18ULL},
        {&constants::kHenryPerMillihenry, 0x3F50624DD2F1A9FCULL},
        {&constants::kSquareMetrePerSquareCentimetre, 0x3F1A36E2EB1C432DULL},
        // (4·π)·10⁻⁷, each operation rounded to a double: 1.2566370614359173e-06.
        {&constants::kMagneticConstant, 0x3EB515370F99F6CBULL},
        {&constants::kCopperResistivityAt20, 0x3E52832B84B3B4E3ULL},
        {&constants::kCopperTemperatureCoefficient, 0x3F7018E757928E0DULL},
        {&constants::kCopperReferenceTemperature, 0x4034000000000000ULL},
    };
    for (const auto& [constant, bits] : kConstants)
        EXPECT_EQ(testing::bitsOf(constant->value), bits) << constant->written;
    EXPECT_EQ(checkNotation(),
              "fs = f·1000 Hz, Lh = Lp·10⁻³ H, Aem = Ae·10⁻⁴ m², μ0 = 4π·10⁻⁷ H/m (π: the double "
              "nearest π), ρ = 1.7241·10⁻⁸·(1 + 0.00393·(Tcu − 20)) Ω·m. A power of ten is the "
              "double nearest it; operations run left to right, as bracketed, each rounded to a "
              "double.");
}

}  // namespace
}  // namespace quenvar
