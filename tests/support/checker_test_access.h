// What the checker-model tests reach inside the model and its records: the members a test sets up as a
// fixture or reads back, each by the name the model gives it. The model's layout stays its own.
#pragma once

#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"

// One member of a class, reached from the object or a pointer to it.
#define HSSI_TEST_ACCESS_MEMBER(CLASS, name, member)                                                                   \
    static auto& name(CLASS& object) { return object.member; }                                                         \
    static auto& name(CLASS* object) { return object->member; }                                                        \
    static const auto& name(const CLASS& object) { return object.member; }                                             \
    static const auto& name(const CLASS* object) { return object->member; }

// The access structs hold no state: their static functions work on the object passed in, so a
// change made through one lands in the model itself.
struct HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS {
    // The type is spelled out here, so a change of the member's type stops the build instead of
    // passing silently into the tests, as it would with a deduced type.
    static int32_t& count(HSSI_ERROR_MESSAGE_SINGLETON* holder) { return holder->m_count; }
    // The checker's own `module` accessor further down goes through this one, so this struct has
    // to stand before it.
    static auto& module(HSSI_ERROR_MESSAGE_SINGLETON* holder) { return holder->m_module; }
};

// Kept apart from the checker's struct because these members belong to the ordering object. The
// names also serve as the second argument of HSSI_TEST_ACCESS_CHECKER_ORDERING, so renaming one
// here means changing it there: sort_ref_x on a checker goes to its m_ordering, then to ref_x
// here, then to m_ref_x.
struct HSSI_CANDIDATE_ORDERING_TEST_ACCESS {
    // Each such line makes four overloads, for an object or a pointer, mutable or const. They
    // return references, so a test can assign through them as well as read. The pointer forms
    // dereference without a check and need a non-null object. On a const object a pointer member
    // cannot be reseated, but what it points to can still be changed.
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, group, m_group)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, channel, m_channel)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, element, m_element)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, ref_location, m_ref_location)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, ref_bank, m_ref_bank)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, ref_x, m_ref_x)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CANDIDATE_ORDERING, ref_y, m_ref_y)
};

// A member of the checker's candidate ordering, reached from the checker.
#define HSSI_TEST_ACCESS_CHECKER_ORDERING(name, member)                                                                \
    static auto& name(HSSI_ERROR_MESSAGE_CHECKER& c) {                                                                 \
        return HSSI_CANDIDATE_ORDERING_TEST_ACCESS::member(c.m_ordering);                                              \
    }                                                                                                                  \
    static auto& name(HSSI_ERROR_MESSAGE_CHECKER* c) { return name(*c); }                                              \
    static const auto& name(const HSSI_ERROR_MESSAGE_CHECKER& c) {                                                     \
        return HSSI_CANDIDATE_ORDERING_TEST_ACCESS::member(c.m_ordering);                                              \
    }                                                                                                                  \
    static const auto& name(const HSSI_ERROR_MESSAGE_CHECKER* c) { return name(*c); }

// Some of these members sit on the checker and others in its run state, m_run. The macro pastes
// its last argument after the dot, so a path works as well as a plain name: assign_round reads
// m_run.m_assign_round. A member that moves between the two needs only that argument changed, and
// the tests stay as they are.
struct HSSI_ERROR_MESSAGE_CHECKER_TEST_ACCESS {
    // These accessors bypass the model's own methods: changing one container or value does not
    // update any other that should agree with it, so a test that seeds related members must set
    // each of them.
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, types, m_types)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, dedicated_refclk_location, m_dedicated_refclk_location)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, first_rx_cluster_location, m_first_rx_cluster_location)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, first_tx_cluster_location, m_first_tx_cluster_location)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, xn_master_cgb_limit, m_xn_master_cgb_limit)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, assign_round, m_run.m_assign_round)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, holder, m_holder)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, cell_channels, m_cell_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, fast_lc_plls, m_fast_lc_plls)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, floorplan_locations, m_run.m_floorplan_locations)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, design_channels, m_design_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, device_channels, m_device_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, groups, m_groups)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, dropped_groups, m_dropped_groups)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, faces, m_faces)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, pma_aux_blocks, m_pma_aux_blocks)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, tx_cluster_refclk_pads, m_tx_cluster_refclk_pads)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, constrained_locations, m_run.m_constrained_locations)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, index_locations, m_run.m_index_locations)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, pll_location_records, m_run.m_pll_location_records)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, channel_location_index, m_channel_location_index)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, location_cells, m_run.m_location_cells)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, pll_location_merge_ids, m_run.m_pll_location_merge_ids)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, strip_overrides, m_strip_overrides)
    // The candidate ordering and the reference it keeps from the last prepare.
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, ordering, m_ordering)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_group, group)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_channel, channel)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_element, element)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_ref_location, ref_location)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_ref_bank, ref_bank)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_ref_x, ref_x)
    HSSI_TEST_ACCESS_CHECKER_ORDERING(sort_ref_y, ref_y)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, max_lc_pll_channels, m_max_lc_pll_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, groups_by_key, m_run.m_groups_by_key)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, flags, m_flags)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, modes, m_run.m_modes)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, place_info, m_place_info)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, atom_strips, m_run.m_atom_strips)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, channel_location_types, m_channel_location_types)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, post_check_pass, m_run.m_post_check_pass)
    HSSI_TEST_ACCESS_MEMBER(HSSI_ERROR_MESSAGE_CHECKER, strips, m_strips)
    // The module the model asks (see HSSI_CHECKER_MODULE_IF).
    static auto& module(HSSI_ERROR_MESSAGE_CHECKER& c) {
        // Two steps, from the checker to its holder and from there to the module, so the checker
        // must already have a holder. The module is kept in the holder, so replacing it here also
        // changes it for whatever else uses the same holder.
        return HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS::module(c.m_holder);
    }
    // The overload for an object has to come first: its return type is deduced from its body, and
    // it cannot be called before that is known. The pointer forms further down depend on the same
    // order.
    static auto& module(HSSI_ERROR_MESSAGE_CHECKER* c) { return module(*c); }
    // The current run's faces, positions and positioned groups of a strip (or PMA-aux block).
    static auto& set_faces(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_CHANNEL_SET* set) {
        // The faces are kept in the run's record for this set, not in the set, which is why a
        // const set is enough to reach and change them.
        return c.m_run.set(set).faces;
    }
    // The checker must be mutable even for reading, since the run accessors, unlike those the
    // macros make, have no const overloads.
    static auto& set_positions(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_CHANNEL_SET* set) {
        return c.m_run.set(set).positions;
    }
    // Faces, positions and positioned groups are fields of one record, found by the same set
    // pointer, so pass the same set to see values that belong together.
    static auto& set_positioned_groups(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_CHANNEL_SET* set) {
        return c.m_run.set(set).positioned_groups;
    }
    // Whether the group carries the current run's mark.
    static bool run_mark(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_XCVR_GROUP* group) {
        // Returned by value, so assigning to the result cannot alter the mark; set_run_mark is the
        // way to change it.
        return c.m_run.group(group).mark;
    }
    static void set_run_mark(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_XCVR_GROUP* group) {
        // Only ever sets the mark, and nothing in this struct clears it. Marking a group twice is
        // the same as marking it once.
        c.m_run.group(group).mark = true;
    }
    // What the location checks of a run note on a group.
    static auto& group_constraint_x(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_XCVR_GROUP* group) {
        // Returned by reference into the run's record for the group, so a test can plant a value
        // before a check as well as read what the check left.
        return c.m_run.group(group).constraint_x;
    }
    // Independent of constraint_x: a test that plants a constrained position has to write both.
    static auto& group_constraint_y(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_XCVR_GROUP* group) {
        return c.m_run.group(group).constraint_y;
    }
    static auto& group_refclk_mean_y(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_XCVR_GROUP* group) {
        return c.m_run.group(group).refclk_mean_y;
    }
    // Found by the group pointer like the notes above, so two groups with equal contents are still
    // looked up separately.
    static auto& group_cdr_bank_of_channel(HSSI_ERROR_MESSAGE_CHECKER& c, const HSSI_XCVR_GROUP* group) {
        return c.m_run.group(group).cdr_bank_of_channel;
    }
    // The same from a pointer to the checker.
    static auto& set_faces(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_CHANNEL_SET* set) { return set_faces(*c, set); }
    // Like the other pointer forms here, this only dereferences and calls the object form, so the
    // lookup is written once. The checker pointer must not be null.
    static auto& set_positions(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_CHANNEL_SET* set) {
        return set_positions(*c, set);
    }
    static auto& set_positioned_groups(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_CHANNEL_SET* set) {
        return set_positioned_groups(*c, set);
    }
    static bool run_mark(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_XCVR_GROUP* group) { return run_mark(*c, group); }
    // Needs no deduced type, as it returns nothing, but follows the same forwarding pattern so
    // that tests holding a pointer read alike.
    static void set_run_mark(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_XCVR_GROUP* group) { set_run_mark(*c, group); }
    static auto& group_constraint_x(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_XCVR_GROUP* g) {
        return group_constraint_x(*c, g);
    }
    static auto& group_constraint_y(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_XCVR_GROUP* g) {
        return group_constraint_y(*c, g);
    }
    static auto& group_refclk_mean_y(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_XCVR_GROUP* g) {
        return group_refclk_mean_y(*c, g);
    }
    static auto& group_cdr_bank_of_channel(HSSI_ERROR_MESSAGE_CHECKER* c, const HSSI_XCVR_GROUP* g) {
        return group_cdr_bank_of_channel(*c, g);
    }
};

// Unlike the member accessors, this runs one of the report's own methods, so what changes is
// decided there and not by the test.
struct HSSI_CHECKER_REPORT_TEST_ACCESS {
    static void forgive_held_back_findings(HSSI_CHECKER_REPORT& report) { report.forgive_held_back_findings(); }
};

// Accessors are named after the member without its m_ prefix. Several names recur in other
// structs, such as `flags`, `name` and `refclk_pad_atoms`, so the struct in front decides which
// class is meant.
struct HSSI_XCVR_CHANNEL_TEST_ACCESS {
    // Links are set one side at a time. Assigning partner of one channel leaves the other
    // channel's partner as it was, and assigning `group` does not put the channel into that
    // group's xcvr_channels. A fixture that needs both directions writes both.
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, partner, m_partner)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, cluster_class, m_cluster_class)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, kind, m_kind)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, name, m_name)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, second_pad_name, m_second_pad_name)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, location_text, m_location_text)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, cell, m_cell)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, paired_cell, m_paired_cell)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, pma_aux_cell, m_pma_aux_cell)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, clkmux_cell, m_clkmux_cell)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, ksmm_cell, m_ksmm_cell)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, tx_cgb_cell, m_tx_cgb_cell)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, refclk_pad_atoms, m_refclk_pad_atoms)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, bonding_cells, m_bonding_cells)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, bonding_flag, m_bonding_flag)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, pll_cells, m_pll_cells)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, cascade_pll_cells, m_cascade_pll_cells)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, pll_merge_ids, m_pll_merge_ids)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, ksmm_group_id, m_ksmm_group_id)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, ksmm_merge_group, m_ksmm_merge_group)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, pma_aux_merge_group, m_pma_aux_merge_group)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, tx_cgb_merge_group, m_tx_cgb_merge_group)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, flags, m_flags)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, group, m_group)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, location, m_location)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_CHANNEL, pad_location, m_pad_location)
};

// The family mode is process-wide and not a member of a group, so it takes no object and building
// another model can change what it returns.
struct HSSI_XCVR_GROUP_TEST_ACCESS {
    // The family mode the checker hands the groups it forms: that of the last model built. A group a
    // test forms by hand follows it too.
    static int32_t family_mode() { return HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode(); }
    // This is the group's own list, so additions here take effect at once, but the values kept
    // beside it, such as master_channel_index, stay as they were until a test sets them.
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, xcvr_channels, m_xcvr_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, refclk_pad_atoms, m_refclk_pad_atoms)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, extra_channels, m_extra_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, master_cgbs, m_master_cgbs)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, master_cgb_merge_ids, m_master_cgb_merge_ids)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, name, m_name)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, cgb_master_index, m_cgb_master_index)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, fpll_count, m_fpll_count)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, master_channel_index, m_master_channel_index)
    HSSI_TEST_ACCESS_MEMBER(HSSI_XCVR_GROUP, flags, m_flags)
};

// Reaches what the set itself holds. Its faces and positions belong to a run and are reached
// through the checker's set_faces and set_positions.
struct HSSI_CHANNEL_SET_TEST_ACCESS {
    // Adding a channel here leaves att_channel_count unchanged, so a test that relies on the count
    // sets it too.
    HSSI_TEST_ACCESS_MEMBER(HSSI_CHANNEL_SET, channels, m_channels)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CHANNEL_SET, sub_sets, m_sub_sets)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CHANNEL_SET, hip_sites, m_hip_sites)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CHANNEL_SET, att_channel_count, m_att_channel_count)
    HSSI_TEST_ACCESS_MEMBER(HSSI_CHANNEL_SET, type, m_type)
};

// The groups here are those of one face, while the checker's accessor of the same name gives the
// model's whole group list.
struct HSSI_FACE_TEST_ACCESS {
    // Writing the groups or pad atoms of a face does not recompute `usage` or `assigned`.
    HSSI_TEST_ACCESS_MEMBER(HSSI_FACE, refclk_pad_atoms, m_refclk_pad_atoms)
    HSSI_TEST_ACCESS_MEMBER(HSSI_FACE, groups, m_groups)
    HSSI_TEST_ACCESS_MEMBER(HSSI_FACE, usage, m_usage)
    HSSI_TEST_ACCESS_MEMBER(HSSI_FACE, assigned, m_assigned)
};

// Short names for the tests.
using CHECKER_ACCESS = HSSI_ERROR_MESSAGE_CHECKER_TEST_ACCESS;
using CHANNEL_ACCESS = HSSI_XCVR_CHANNEL_TEST_ACCESS;
using GROUP_ACCESS = HSSI_XCVR_GROUP_TEST_ACCESS;
using SET_ACCESS = HSSI_CHANNEL_SET_TEST_ACCESS;
using FACE_ACCESS = HSSI_FACE_TEST_ACCESS;
