// Whole-design checks after placement: the cumulative serial data rate of the channels that reach the
// core fabric, which a data-rate-limited part caps, and the SM4 cipher of the inline crypto cores,
// which some parts lack. Both post their error with status 2, unlike the strip rules.
#pragma once

class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_DATARATE_RULES {
public:
    // Judges the placed model (borrowed) and posts to its report.
    HSSI_DATARATE_RULES(const HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // Reports each core-connected channel's data rate and the TX and RX totals; on a part whose
    // total rate is limited, a total above 499 Gbps is an error. Other parts only report, and only
    // with the debug option.
    void check_cumulative_datarate();
    // The SM4 cipher of an inline crypto core is an error on a part without it.
    void check_crypto_cipher_support();

private:
    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
