# A planning session in the fitter's scripting shell: each of the nine commands with the arguments it
# takes, abbreviated options, value lists, the usage, and the refusals a user meets.
puts [package require ::vorlane::hssi]
puts [hpp_create_device -part_name zc_part]
puts [hpp_create_protocol -channel_t duplex -channels 4 -bonding_type x6_xnbonding -data_rate 10312.5 -jitter 0.1 -attributes {rate 10G} pcie]
puts [hpp_create_protocol -bo fbck_compensation_bonding -channels 2 -channel_ty rx eth]
puts [hpp_lock_protocol -start_ch_num 0 -strip_num 1 pcie]
puts [hpp_unlock_protocol pcie]
puts [hpp_report_protocol -all pcie]
puts [hpp_create_pll -pll_type lc -to_protocols {pcie eth} -use_MCGB y atx0]
puts [hpp_create_pll -pll_t f -to {eth} fpll0]
puts [hpp_lock_pll -pll_num 3 -strip_num 0 atx0]
puts [hpp_unlock_pll atx0]
puts [hpp_report_pll -all atx0]
puts [hpp_create_pll -h]
puts [hpp_lock_protocol -long_help]
foreach refused {
    {hpp_create_protocol -ch 4 pcie}
    {hpp_lock_pll -s 2 -pll_num 3 atx0}
    {hpp_create_pll -pll_type ring -to_protocols pcie atx1}
    {hpp_create_device}
    {hpp_report_pll -all -bogus atx0}
} {
    catch $refused message
    puts $message
}
