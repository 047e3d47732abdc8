# A script that calls a command with an option it does not take: the error ends the script.
hpp_create_device -part_name zc_part
hpp_lock_protocol -start_ch_num 0 -strip_num 0 -channels 4 pcie
puts "not reached"
