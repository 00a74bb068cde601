// A skin script in the shape the skin generator writes: a title text bound to the node's
// title, a line set on "configloaded", one hotspot template, the registry cleared on
// "hotspotsremoved", a variable kept in the player state and one that is not.
export const skinScript = `function vistrelSkin(player,base) {
	player.addVariable('vis_info', 2, false, { ignoreInState: 0 });
	player.addVariable('opt_hover', 2, false, { ignoreInState: 1 });
	var me=this;
	var skin=this;
	var flag=false;
	var hotspotTemplates={};
	var skinKeyPressedKey = 0;
	var skinKeyPressedText = '';
	this.player=player;
	var pano=player;
	player.setApiVersion(7);
	this.rasterizeHTML = player.getRasterizeHTML();
	this.player.skinObj=this;
	this.divSkin=player.divSkin;
	this.zqUserdata=player.userdata;
	player.addListener('changenode', function() { me.zqUserdata=player.userdata; });
	this.lastSize={ w: -1,h: -1 };
	var basePath="";
	this._=function(text, params) {
		return player._(text, params);
	}
	player.setMargins({'left': {'value': 0, 'unit': 'px'}, 'top': {'value': 0, 'unit': 'px'}, 'right': {'value': 0, 'unit': 'px'}, 'bottom': {'value': 0, 'unit': 'px'}});
	this.addSkin=function() {
		var el;
		el=me._title=document.createElement('div');
		el.className='skin_title';
		el.setAttribute('style', 'position:absolute;left:10px;top:10px;color:#fff;font:16px sans-serif;pointer-events:auto;');
		me.divSkin.appendChild(el);
		el=me._loaded=document.createElement('div');
		el.className='skin_loaded';
		el.setAttribute('style', 'position:absolute;left:10px;top:34px;color:#fff;font:12px sans-serif;');
		me.divSkin.appendChild(el);
		player.addListener('changenode', function() {
			me._title.textContent = me._(me.zqUserdata.title) + ' (' + player.getCurrentNode() + ')';
		});
		player.addListener('configloaded', function() {
			me._loaded.textContent = 'configloaded: ' + player.getNodeIds().join(',');
		});
	};
	function SkinHotspotClass_ht_node(parentScope,hotspot) {
		var me=this;
		var flag=false;
		var hs='';
		me.parentScope=parentScope;
		me.hotspot=hotspot;
		var nodeId=String(hotspot.url);
		nodeId=(nodeId.charAt(0)=='{')?nodeId.substr(1, nodeId.length - 2):''; // }
		me.zqNodeId=nodeId;
		me.zqUserdata=skin.player.getNodeUserdata(nodeId);
		var el=me._ht_node=document.createElement('div');
		el.className='ht_node';
		el.setAttribute('data-id', hotspot.id);
		el.setAttribute('style', 'position:absolute;left:-12px;top:-12px;width:24px;height:24px;border-radius:12px;background:#e22;border:2px solid #fff;cursor:pointer;pointer-events:auto;');
		el.onclick=function (e) {
			player.openNext(me.hotspot.url,me.hotspot.target);
		}
		el.onmouseover=function (e) {
			player.setActiveHotspot(me.hotspot);
		}
		me.__div = me._ht_node;
	};
	me.addSkinHotspot=function(hotspot) {
		var hsinst = null;
		{
			hotspot.skinid = 'ht_node';
			hsinst = new SkinHotspotClass_ht_node(me, hotspot);
			if (!hotspotTemplates.hasOwnProperty('SkinHotspotClass_ht_node')) {
				hotspotTemplates['SkinHotspotClass_ht_node'] = [];
			}
			hotspotTemplates['SkinHotspotClass_ht_node'].push(hsinst);
		}
		return hsinst;
	}
	me.removeSkinHotspots=function() {
		hotspotTemplates = {};
	}
	player.addListener('hotspotsremoved',function() {
			me.removeSkinHotspots();
	});
	me.liveInstances=function() {
		var n=0;
		for (var k in hotspotTemplates) n+=hotspotTemplates[k].length;
		return n;
	}
	me.skinTimerEvent=function() {
		if (player.isInVR()) return;
		me.zqCurrentTime=new Date().getTime();
	};
	player.addListener('timer', me.skinTimerEvent);
	me.addSkin();
	me.skinTimerEvent();
};
`;
