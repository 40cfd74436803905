# Include roots: every target sees only the folders it may include, so the compiler itself
# refuses an include that runs up the layers.
#
# Includes are written from the top of the tree ("game/game.h"). Instead of the whole tree,
# a target gets a folder of its own in the build tree holding links to just the source
# folders or files it names, at the same paths; the folders of the layers below come with
# the libraries it links.

# quorvel_include_root(TARGET SCOPE PATH...): TARGET's own root, holding PATH... of the tree.
function(quorvel_include_root target scope)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    # Made afresh at each configure, so a path taken out of the list is gone.
    file(REMOVE_RECURSE ${root})
    foreach(path ${ARGN})
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
            message(FATAL_ERROR "quorvel_include_root(${target}): no ${path} in the tree")
        endif()
        get_filename_component(parent ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()
